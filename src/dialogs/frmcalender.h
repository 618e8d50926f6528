#pragma once

#include "dialogs/fielddialog.h"

class QComboBox;
class QSpinBox;
class TCalField;
class TColorSelection;

// "Kalenderfeld": a date field with a date picker. Its page
// "Design" edits the look of every calendar of the form, which lives in the
// project's settings, not in the field.
class TfrmCalender : public FieldDialog
{
    Q_OBJECT

public:
    explicit TfrmCalender(OrderFormProject& project, QWidget* parent = nullptr);

    void ResetControls();
    void LoadFromObject(const TCalField& field);
    void SaveToObject(TCalField& field) const;

protected:
    // Stores the design first: it stays stored even when the dialog is
    // cancelled afterwards.
    bool CheckOnOk() override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createDesignPage();
    void showDesign();
    void storeDesign();

    QLineEdit* m_vorgabewert;
    QCheckBox* m_vorgabeLoeschen;
    QSpinBox* m_startYear;
    QSpinBox* m_endYear;

    QComboBox* m_font;
    QSpinBox* m_fontSize;
    TColorSelection* m_textColorHeader;
    TColorSelection* m_bgColorHeader;
    TColorSelection* m_textColor;
    TColorSelection* m_bgColorDay;
    TColorSelection* m_bgColorCal;
    TColorSelection* m_borderColor;
    QSpinBox* m_borderSize;
    QComboBox* m_borderType;
    QComboBox* m_dateFormat;
};
