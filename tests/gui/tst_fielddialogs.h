#pragma once

// What the tests of the field dialogs share: one face for every dialog, so
// one table covers all kinds, and a way to act on a dialog shown modally.

#include "dialogs/frmcalender.h"
#include "dialogs/frmcheckbox.h"
#include "dialogs/frmcheckboxlist.h"
#include "dialogs/frmeinzfield.h"
#include "dialogs/frmfileupload.h"
#include "dialogs/frmlistbox.h"
#include "dialogs/frmmehrzfield.h"
#include "dialogs/frmpassfield.h"
#include "dialogs/frmradiobuttons.h"
#include "dialogs/frmzwtext.h"
#include "model/choicefields.h"
#include "model/textfields.h"
#include "project/langtext.h"
#include "project/orderformproject.h"
#include "project/programsettings.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

inline QString uiText(const QString& key)
{
    return GetLangText(TProgramSettings::GetInstance().GetLanguage(), key);
}

// A field dialog of any kind with its typed operations behind functions.
struct DialogUnderTest
{
    std::unique_ptr<TfrmCheckBox> entryDialog;
    std::unique_ptr<QDialog> dialog;
    std::function<void()> reset;
    std::function<void(const TFormField&)> load;
    std::function<void(TFormField&)> save;

    // Null for the intermediate text, which has no name.
    FieldDialog* named() const { return qobject_cast<FieldDialog*>(dialog.get()); }
    QPushButton* ok() const { return dialog->findChild<QPushButton*>(QStringLiteral("btnOK")); }
};

template <class Field, class Dialog> void bindOperations(DialogUnderTest& t, Dialog* dialog)
{
    if constexpr (requires { dialog->ResetControls(); })
        t.reset = [dialog] { dialog->ResetControls(); };
    else
        t.reset = [] {};
    t.load = [dialog](const TFormField& field) {
        dialog->LoadFromObject(static_cast<const Field&>(field));
    };
    t.save = [dialog](TFormField& field) { dialog->SaveToObject(static_cast<Field&>(field)); };
}

template <class Field, class Dialog, class... Args> DialogUnderTest wrapDialog(Args&&... args)
{
    DialogUnderTest t;
    auto dialog = std::make_unique<Dialog>(std::forward<Args>(args)...);
    bindOperations<Field>(t, dialog.get());
    t.dialog = std::move(dialog);
    return t;
}

inline DialogUnderTest dialogFor(FieldKind kind, OrderFormProject& project)
{
    switch (kind) {
    case FieldKind::SingleLine:
        return wrapDialog<TEinzField, TfrmEinzField>(project);
    case FieldKind::Password:
        return wrapDialog<TPassField, TfrmPassField>(project);
    case FieldKind::DropDown:
        return wrapDialog<TDropDownField, TfrmListBox>(project);
    case FieldKind::CheckBox:
    case FieldKind::CheckBoxListEntry:
        return wrapDialog<TCheckBoxField, TfrmCheckBox>(project);
    case FieldKind::Radio:
        return wrapDialog<TRadioField, TfrmRadioButtons>(project);
    case FieldKind::MultiLine:
        return wrapDialog<TMehrzField, TfrmMehrzField>(project);
    case FieldKind::IntermediateText:
        return wrapDialog<TZwField, TfrmZwText>();
    case FieldKind::Calendar:
        return wrapDialog<TCalField, TfrmCalender>(project);
    case FieldKind::File:
        return wrapDialog<TFileField, TfrmFileUpload>(project);
    case FieldKind::CheckBoxList: {
        auto entryDialog = std::make_unique<TfrmCheckBox>(project);
        DialogUnderTest t = wrapDialog<TCheckBoxList, TfrmCheckBoxList>(project, *entryDialog);
        t.entryDialog = std::move(entryDialog);
        return t;
    }
    }
    return {};
}

// Acts on the dialog of type D once it is shown modally (a dialog that has
// just been closed is waited out, as it may be shown again). When none
// appears, the modal widget is rejected so the test fails instead of hanging.
template <class D> void onModal(std::function<void(D&)> act, int tries = 500)
{
    QTimer::singleShot(0, [act = std::move(act), tries]() mutable {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            act(*dialog);
        } else if (tries > 0) {
            onModal<D>(std::move(act), tries - 1);
        } else if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            qWarning("The expected dialog was not shown");
            other->reject();
        }
    });
}

inline void clickOk(QDialog& dialog)
{
    dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
}

inline void clickCancel(QDialog& dialog)
{
    dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
}
