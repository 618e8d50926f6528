/*
 * Queries over an open project's field and article lists; each walks its list anew and keeps no
 * state.
 */
#include "project/orderformproject.h"

#include "model/fieldkinds.h"

std::vector<TArtikelField*> OrderFormProject::GetArticles() const
{
    std::vector<TArtikelField*> result;
    result.reserve(articles.size());
    for (const auto& entry : articles) {
        // Text rows are skipped, so with a text row at table position 0, the article at position 1
        // gets index 0.
        if (!entry->isTextRow())
            result.push_back(static_cast<TArtikelField*>(entry.get()));
    }
    return result;
}

bool OrderFormProject::HasCalendarField() const
{
    for (const auto& field : fields) {
        if (field->kind() == FieldKind::Calendar)
            return true;
    }
    return false;
}

int IndexOfFieldName(const OrderFormProject& project, const QString& name)
{
    // Searching from the end makes the last of several fields with the same name win.
    for (int i = int(project.fields.size()) - 1; i >= 0; --i) {
        if (project.fields[size_t(i)]->name == name)
            return i;
    }
    return -1;
}

QStringList PlaceholderNames(const OrderFormProject& project)
{
    QStringList names;
    for (const auto& field : project.fields) {
        if (SendsNamedValue(field->kind()))
            names.append(field->name);
    }
    return names;
}
