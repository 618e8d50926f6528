#pragma once

#include <QString>

class OrderFormProject;
class TextSink;

class TExportFactory
{
public:
    TExportFactory() = delete;
    // The page of the project in that layout (0 standard, 1 Bootstrap);
    // empty text for a layout that does not exist. EInOutError when the
    // template or an asset it needs cannot be read. A broken language file
    // goes into the open LangProblemLog (one per export at the caller).
    static QString GetHtml(const OrderFormProject& project, int layout);
    // The same page into the sink in parts; nothing for a layout that does
    // not exist.
    static void WriteHtml(const OrderFormProject& project, int layout, TextSink& sink);
    // The program directory's standard template of the layout.
    static QString TemplateFileName(int layout);
    // The layout a page template was written for: a template that loads the
    // Bootstrap framework belongs to the Bootstrap layout.
    static int TemplateLayout(const QString& pageTemplate);
};
