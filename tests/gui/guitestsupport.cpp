#include "guitestsupport.h"

#include "model/choicefields.h"
#include "model/textfields.h"

ScriptedInteraction::ScriptedInteraction()
{
    setUserInteraction(this);
}

ScriptedInteraction::~ScriptedInteraction()
{
    setUserInteraction(nullptr);
}

QMessageBox::StandardButton ScriptedInteraction::ask(QWidget*, QMessageBox::Icon icon,
                                                     const QString& title, const QString& text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    asked.append({icon, title, text, buttons, defaultButton});
    if (buttons == QMessageBox::Ok)
        return QMessageBox::Ok;
    return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
}

QString ScriptedInteraction::openFileName(QWidget*, const QString& title, const QString& filter,
                                          const QString& defaultSuffix)
{
    fileDialogs.append({false, title, filter, QString(), defaultSuffix});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedInteraction::saveFileName(QWidget*, const QString& title, const QString& filter,
                                          const QString& proposedName, const QString& defaultSuffix)
{
    fileDialogs.append({true, title, filter, proposedName, defaultSuffix});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedInteraction::directoryName(QWidget*, const QString& title)
{
    fileDialogs.append({false, title, QString(), QString(), QString()});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

void ScriptedInteraction::showError(QWidget*, const QString& errorLine, const QString& details)
{
    errors.append({errorLine, details});
}

void ScriptedInteraction::openUrl(const QUrl& url)
{
    opened.append(url);
}

void ScriptedInteraction::clear()
{
    answers.clear();
    fileNames.clear();
    asked.clear();
    fileDialogs.clear();
    errors.clear();
    opened.clear();
}

std::unique_ptr<TFormField> makeField(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Einz:
        return std::make_unique<TEinzField>();
    case FieldKind::Pass:
        return std::make_unique<TPassField>();
    case FieldKind::DropDown:
        return std::make_unique<TDropDownField>();
    case FieldKind::CheckBox:
        return std::make_unique<TCheckBoxField>();
    case FieldKind::Radio:
        return std::make_unique<TRadioField>();
    case FieldKind::Mehrz:
        return std::make_unique<TMehrzField>();
    case FieldKind::Zw:
        return std::make_unique<TZwField>();
    case FieldKind::Cal:
        return std::make_unique<TCalField>();
    case FieldKind::File:
        return std::make_unique<TFileField>();
    case FieldKind::CheckBoxList:
        return std::make_unique<TCheckBoxList>();
    case FieldKind::CheckBoxListEntry:
        return std::make_unique<TCheckBoxFieldSimple>();
    }
    return nullptr;
}

void useOwnFormMailer(OrderFormProject& project)
{
    project.settings.cboFormMailer = QStringLiteral("https://www.kaffee-roesterei.de/formmail.php");
}
