#pragma once

#include "model/article.h"
#include "model/formfield.h"
#include "project/formsettings.h"

#include <QStringList>

#include <memory>
#include <vector>

using FieldList = std::vector<std::unique_ptr<TFormField>>;

// The open project: its settings and the two lists, which own their entries.
class OrderFormProject
{
public:
    FormSettings settings;
    FieldList fields;
    // Articles and text rows, mixed, in table order.
    ArticleList articles;
    QString ProjectFileName;
    bool HasFileName = false;

    // The articles without the text rows, in order; the position in this list
    // is an article's index on the page. Rebuilt on every call.
    std::vector<TArtikelField*> GetArticles() const;
    bool HasCalendarField() const;
};

// Index of the last field named exactly `name`, or -1.
int IndexOfFieldName(const OrderFormProject& project, const QString& name);

// The names the mail text can use as "{#name#}", in list order: fields that
// send a value of their own. Intermediate texts, file uploads and checkbox
// lists give none.
QStringList PlaceholderNames(const OrderFormProject& project);
