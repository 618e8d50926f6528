/*
 * Hands a project's page export to the generator of the chosen layout, and infers a layout from a
 * page template's text.
 */
#include "export/exportfactory.h"

#include "export/bootstrapexport.h"
#include "export/fieldgenerator.h"
#include "export/genhtml.h"

// Any layout number other than the two known ones yields an empty QString. The generator is a
// temporary built from the project for this one call.
QString TExportFactory::GetHtml(const OrderFormProject& project, int layout)
{
    if (layout == LayoutStandard)
        return TGenHTML(project).GenerateHtml();
    if (layout == LayoutBootstrap)
        return TBootstrapExport(project).GenerateHtml();
    return {};
}

QString TExportFactory::TemplateFileName(int layout)
{
    return layout == LayoutBootstrap ? TBootstrapExport::TemplateFile() : TGenHTML::TemplateFile();
}

void TExportFactory::WriteHtml(const OrderFormProject& project, int layout, TextSink& sink)
{
    if (layout == LayoutStandard)
        TGenHTML(project).WriteHtml(sink);
    else if (layout == LayoutBootstrap)
        TBootstrapExport(project).WriteHtml(sink);
}

int TExportFactory::TemplateLayout(const QString& pageTemplate)
{
    // This is a case-insensitive substring test, so "bootstrap" anywhere in the template, even in
    // a path or comment, selects Bootstrap. Every other template counts as standard.
    return pageTemplate.contains(QLatin1StringView("bootstrap"), Qt::CaseInsensitive)
               ? LayoutBootstrap
               : LayoutStandard;
}
