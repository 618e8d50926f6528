/*
 * Writes damaged variants of one valid saved sample project into a temporary file and loads each
 * through LoadProject, counting loads and failures across all test functions. initTestCase saves
 * the sample and keeps its bytes in m_valid. Each test derives mutants from those bytes by cutting
 * them, flipping bits, or editing the parsed XML through forEachElement, and hands each mutant to
 * load. load checks that the returned flag and the error record agree. cleanup saves whatever the
 * shared m_project holds afterwards, and cleanupTestCase requires both outcomes to have occurred.
 */
#include "project/orderformproject.h"
#include "project/projectfile.h"
#include "sampleproject.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// Damaged project files: every one either loads or takes the error path with
// exactly one message, and none crashes (the sanitizer build runs this too).
class TestRobustness : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Bytes of the saved sample; every mutant starts from them, so initTestCase must fill them
    // before any test runs.
    QByteArray m_valid;
    // One project reused by every load, so a failed load's leftovers reach the next load and the
    // save in cleanup.
    OrderFormProject m_project;
    // Both counters run across all test functions, and cleanupTestCase needs each of them above
    // zero.
    int m_loaded = 0;
    int m_failed = 0;

    QString path() const { return m_dir.filePath(u"mutant.ovx"_s); }

    void load(const QByteArray& bytes, const char* what, qsizetype where)
    {
        // Truncate overwrites the previous mutant completely; without it, a shorter mutant would
        // keep the old file's tail.
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        LoadError error;
        const bool ok = LoadProject(m_project, path(), {}, &error);
        // A label such as "flip at 58" names the mutation and its offset in a failure message.
        const QByteArray context = QByteArray(what) + " at " + QByteArray::number(where);
        if (ok) {
            QVERIFY2(error.failure == LoadFailure::None, context.constData());
            ++m_loaded;
        } else {
            QVERIFY2(error.failure != LoadFailure::None, context.constData());
            // A failed load must name its cause with text starting "Datei: ".
            QVERIFY2(error.technical.startsWith(u"Datei: "_s), context.constData());
            ++m_failed;
        }
    }

    // Applies `mutate` to a fresh copy of the valid document at every element.
    void forEachElement(const char* what, const std::function<void(pugi::xml_node)>& mutate)
    {
        pugi::xml_document probe;
        probe.load_buffer(m_valid.constData(), size_t(m_valid.size()));
        // Only counts the elements; the loop parses a fresh document for each index, so every
        // mutation starts from the unchanged bytes.
        const size_t count = probe.select_nodes("//*").size();
        for (size_t i = 0; i < count; ++i) {
            pugi::xml_document doc;
            // parse_ws_pcdata_single keeps a whitespace-only text node when it is an element's
            // only text, so strangeValues can replace that text too.
            doc.load_buffer(m_valid.constData(), size_t(m_valid.size()),
                            pugi::parse_default | pugi::parse_ws_pcdata_single);
            // The same XPath query in document order, so index i names the same element as in the
            // probe.
            pugi::xml_node target = doc.select_nodes("//*")[i].node();
            mutate(target);
            // Collects pugixml's serialized output in a QByteArray for load.
            struct : pugi::xml_writer
            {
                QByteArray bytes;
                void write(const void* data, size_t size) override
                {
                    bytes.append(static_cast<const char*>(data), qsizetype(size));
                }
            } writer;
            doc.save(writer);
            load(writer.bytes, what, qsizetype(i));
            // Stops at the first failing mutant instead of reporting the same fault for every
            // later element.
            if (QTest::currentTestFailed())
                return;
        }
    }

private slots:
    void initTestCase()
    {
        OrderFormProject sample;
        FillSampleProject(sample, 8, 10);
        sample.settings.HtmlTemplate = u"<html><!-- FORMULAR --></html>"_s;
        SaveProject(sample, m_dir.filePath(u"valid.ovx"_s));
        QFile file(m_dir.filePath(u"valid.ovx"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_valid = file.readAll();
    }

    void truncations()
    {
        // Step 13 keeps the run short but spreads cuts over the whole file, and cut 0 gives an
        // empty file; a 1000-byte file, for example, yields 77 prefixes, 0, 13, …, 988.
        for (qsizetype cut = 0; cut < m_valid.size(); cut += 13)
            load(m_valid.left(cut), "cut", cut);
        // Requires that at least one prefix was rejected.
        QVERIFY(m_failed > 0);
    }

    void byteFlips()
    {
        for (qsizetype at = 0; at < m_valid.size(); at += 29) {
            // The masks flip the lowest bit, the ASCII case bit and the top bit; the last one
            // turns an ASCII byte into a byte of 0x80 or above.
            for (char mask : {char(0x01), char(0x20), char(0x80)}) {
                QByteArray bytes = m_valid;
                bytes[at] = char(bytes[at] ^ mask);
                load(bytes, "flip", at);
            }
        }
    }

    void deletedElements()
    {
        // At index 0 the target is the root, so removing it leaves a document with no element.
        forEachElement("delete", [](pugi::xml_node n) { n.parent().remove_child(n); });
    }

    void duplicatedElements()
    {
        // At index 0 the root is copied, giving a document with two root elements.
        forEachElement("duplicate", [](pugi::xml_node n) { n.parent().insert_copy_after(n, n); });
    }

    void strangeValues_data()
    {
        // Values out of double range, beyond 64-bit integers, one below the smallest 32-bit int, a
        // word, no text, and markup that is escaped when saved.
        QTest::addColumn<QString>("value");
        QTest::newRow("huge") << u"1e400"_s;
        QTest::newRow("long digits") << u"99999999999999999999999999"_s;
        QTest::newRow("below int") << u"-2147483649"_s;
        QTest::newRow("word") << u"abc"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("markup text") << u"<b>&amp;</b>"_s;
    }
    void strangeValues()
    {
        QFETCH(QString, value);
        const QByteArray utf8 = value.toUtf8();
        forEachElement("value", [&](pugi::xml_node n) {
            // Only elements whose first child is text are changed, one element per mutant.
            if (n.first_child().type() == pugi::node_pcdata)
                n.first_child().set_value(utf8.constData());
        });
    }

    // Whatever a damaged file left behind is still a project that saves.
    void cleanup() { SaveProject(m_project, m_dir.filePath(u"after.ovx"_s)); }

    // Both counters span the whole run, so this checks the run as a whole rather than a single
    // test.
    void cleanupTestCase() { QVERIFY(m_loaded > 0 && m_failed > 0); }
};

QTEST_GUILESS_MAIN(TestRobustness)
#include "tst_robustness.moc"
