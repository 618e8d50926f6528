#pragma once

#include <QDialog>

// The program's information window: name, picture, maker and version.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent);
};
