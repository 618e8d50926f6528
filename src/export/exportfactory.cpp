#include "export/exportfactory.h"

#include "export/bootstrapexport.h"
#include "export/fieldgenerator.h"
#include "export/genhtml.h"

QString TExportFactory::GetHtml(const OrderFormProject& project, int layout)
{
    if (layout == LayoutStandard)
        return TGenHTML(project).GenerateHtml();
    if (layout == LayoutBootstrap)
        return TBootstrapExport(project).GenerateHtml();
    return {};
}
