#pragma once

#include "model/article.h"
#include "model/formfield.h"

#include <QStringList>

#include <pugixml.hpp>

#include <functional>
#include <memory>

// A template read from a library: the document it was read in stays alive as
// long as the element is used.
struct TemplateNode
{
    std::unique_ptr<pugi::xml_document> document;
    pugi::xml_node element;
    explicit operator bool() const { return bool(element); }
};

// One library file of templates: the children of its document element, each a
// "feld" element holding what a field or an article writes of itself. Every
// operation reads the file, every change writes it back at once.
class TemplateLibrary
{
public:
    TemplateLibrary(QString fileName, QString unnamedText);

    QString GetFileName() const;
    // Display names in file order. A missing file lists nothing; a file that
    // cannot be read lists nothing too, and `problem` (if given) receives the
    // message for the user, naming the file. `problem` stays empty otherwise,
    // here and below.
    QStringList GetNames(QString* problem = nullptr) const;
    // The template at that position; empty for a position that does not
    // exist or a file that cannot be read (described in `problem`).
    TemplateNode GetTemplateNode(int position, QString* problem = nullptr) const;
    // Appends a "feld" element filled by `fill` and writes the file; a
    // missing file is started anew. A file that cannot be read is not
    // overwritten: EXmlParseError or EInOutError, as for a failed write.
    void AddTemplate(const std::function<void(pugi::xml_node)>& fill) const;
    // Removes the template at that position and writes the file.
    void DeleteTemplate(int position) const;

private:
    QString m_fileName;
    QString m_unnamedText;
};

// Field templates: "vorlagen.xml" in the configuration directory.
class TFormFieldTemplateManager
{
public:
    TFormFieldTemplateManager() = delete;
    static TemplateLibrary Library();
    static QString GetFileName() { return Library().GetFileName(); }
    static QStringList GetNames(QString* problem = nullptr)
    {
        return Library().GetNames(problem);
    }
    static TemplateNode GetTemplateNode(int position, QString* problem = nullptr)
    {
        return Library().GetTemplateNode(position, problem);
    }
    static void AddTemplate(const TFormField& field);
    static void DeleteTemplate(int position) { Library().DeleteTemplate(position); }
    // A new field made from the template at that position; null when there is
    // none or the file cannot be read (described in `problem`).
    static std::unique_ptr<TFormField> CreateField(int position, QString* problem = nullptr);
};

// Article templates: "vorlagen_artikel.xml" in the configuration directory;
// a template without a name is listed as "Zwischentext".
class TArticleTemplateManager
{
public:
    TArticleTemplateManager() = delete;
    static TemplateLibrary Library();
    static QString GetFileName() { return Library().GetFileName(); }
    static QStringList GetNames(QString* problem = nullptr)
    {
        return Library().GetNames(problem);
    }
    static TemplateNode GetTemplateNode(int position, QString* problem = nullptr)
    {
        return Library().GetTemplateNode(position, problem);
    }
    static void AddTemplate(const TArtikelField& article);
    static void DeleteTemplate(int position) { Library().DeleteTemplate(position); }
    // A new article (or text row) made from the template at that position;
    // null when there is none or the file cannot be read (described in
    // `problem`).
    static std::unique_ptr<ArticleEntry> CreateArticle(int position, QString* problem = nullptr);
};
