/*
 * Reads and writes the list of form-mailer addresses straight from the file on every call.
 * GetLinks parses the file from the configuration directory and collects the text of every element
 * child of `formmailers`; a read failure is reported only through the optional message. SaveLinks
 * builds a new document and writes it over the file. Because GetLinks tells a missing file from an
 * unreadable one, callers can avoid saving over a file they could not read.
 */
#include "project/formmailerlibrary.h"

#include "common/errors.h"
#include "common/platform.h"
#include "common/xmlfile.h"
#include "common/xmlhelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

QString TFormMailerManager::GetFileName()
{
    return TZqPlatform::GetConfigFile(u"formmailers.xml"_s);
}

QStringList TFormMailerManager::GetLinks(QString* problem)
{
    // Cleared first so a caller reusing one string sees a message only from this call.
    if (problem)
        problem->clear();
    const QString path = GetFileName();
    // No file is the state after a failed first copy; the list then simply
    // starts empty and the first save creates it.
    if (!QFileInfo::exists(path))
        return {};

    pugi::xml_document doc;
    try {
        XmlFile::Read(path, doc);
    } catch (const Exception& e) {
        if (problem) {
            *problem =
                u"Die FormMailer-Liste „%1“ kann nicht gelesen werden und wird nicht verwendet."
                u"\r\n%2"_s.arg(QDir::toNativeSeparators(path), e.message());
        }
        return {};
    }

    QStringList links;
    // Without `formmailers` under the root, pugixml gives a null node whose child range is empty,
    // so the result is an empty list.
    const pugi::xml_node list = doc.document_element().child("formmailers");
    // Any element child counts, whatever its name; text and comments between them are skipped.
    for (const pugi::xml_node entry : list.children()) {
        if (entry.type() == pugi::node_element)
            links.append(TXMLHelper::ElementValue(entry));
    }
    return links;
}

void TFormMailerManager::SaveLinks(const QStringList& links)
{
    pugi::xml_document doc;
    XmlFile::AddDeclaration(doc);
    const pugi::xml_node list =
        TXMLHelper::CreateNode(TXMLHelper::CreateNode(doc, "xml"), "formmailers");
    for (const QString& link : links)
        TXMLHelper::AddNode(list, "formmail", link);

    const QString path = GetFileName();
    // The result is ignored: a directory that cannot be made shows up as the EInOutError of the
    // write.
    QDir().mkpath(TZqPlatform::GetConfigDir());
    try {
        XmlFile::Write(doc, path);
    } catch (const EInOutError& e) {
        // The message names the file in native separators and keeps the cause's text.
        throw EInOutError(u"Die FormMailer-Liste „%1“ kann nicht gespeichert werden: %2"_s.arg(
            QDir::toNativeSeparators(path), e.message()));
    }
}
