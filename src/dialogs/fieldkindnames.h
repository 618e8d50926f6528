#pragma once

#include "model/formfield.h"

#include <QString>

class QWidget;

// The one name of each field kind on the desktop: the title of its dialog,
// its entry in the "Neu" menu and the field list's column "Typ". lang.ini
// translates it under the kind's tag.

// The name in the current interface language.
QString FieldKindName(FieldKind kind);

// Titles the dialog of a kind with the kind's name, which its tag translates
// on showing.
void TitleAfterKind(QWidget* dialog, FieldKind kind);
