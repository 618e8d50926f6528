#include "export/codeexport.h"

#include "project/orderformproject.h"

TCodeExport::TCodeExport(const OrderFormProject& project)
    : project(project), settings(project.settings)
{
}
