#pragma once

#include "project/formsettings.h"

#include <QStringList>

#include <pugixml.hpp>

// The setting elements of a project file's content element.
namespace SettingsXml {

// Appends one element per stored setting, in file order.
void Write(pugi::xml_node content, const FormSettings& settings);

// Reads every stored setting from the children of `content`, storing each as
// soon as it is read, so a conversion error (EConvertError) leaves the ones
// before it changed. `formMailers` are the addresses offered for an empty
// form-mailer setting.
void Read(pugi::xml_node content, FormSettings& settings, const QStringList& formMailers);

// The same, setting by setting: a setting whose value does not convert keeps
// the value it had and is named in `leftOut` ("Einstellung „chkCaptcha“: …"),
// and every other setting is still read.
void ReadEach(pugi::xml_node content, FormSettings& settings, const QStringList& formMailers,
              QStringList& leftOut);

} // namespace SettingsXml
