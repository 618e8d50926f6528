#pragma once

#include "dialogs/fielddialog.h"

class TFileField;

// "Datei-Upload-Feld": a file the customer sends with the form. One page,
// no cookie: a browser does not refill a file box.
class TfrmFileUpload : public FieldDialog
{
    Q_OBJECT

public:
    explicit TfrmFileUpload(OrderFormProject& project, QWidget* parent = nullptr);

    void ResetControls();
    void LoadFromObject(const TFileField& field);
    void SaveToObject(TFileField& field) const;

protected:
    void applyFormType(bool bootstrap) override;

private:
    QLineEdit* m_groesse;
};
