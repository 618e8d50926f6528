/*
 * Checks that the platform helpers derive the program, config and temp directories from the
 * executable's location and from environment variables, always ending with a slash. The
 * data-driven tests feed each row's values through setEnv. EnvGuard puts every touched variable
 * back afterwards, so one row cannot leak into the next.
 */
#include "common/platform.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Marks an environment variable that the row leaves unset.
const QString unset = u"<unset>"_s;

// The unset marker lets a row remove a variable. Any other value, including an empty string, is
// set as given, so rows can check that empty values are skipped like missing ones.
void setEnv(const char* name, const QString& value)
{
    if (value == unset)
        qunsetenv(name);
    else
        qputenv(name, value.toLocal8Bit());
}

// Restores an environment variable when the test ends, passed or not.
class EnvGuard
{
public:
    // The original state is captured here, so each guard must be built before setEnv overwrites
    // its variable.
    explicit EnvGuard(const char* name)
        : m_name(name), m_was(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
    {
    }
    ~EnvGuard()
    {
        // m_was tells an originally empty variable from an unset one, so the exact prior state
        // comes back.
        if (m_was)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_was;
    QByteArray m_value;
};

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void programDir()
    {
        const QString dir = TZqPlatform::GetProgramDir();
        QCOMPARE(dir, QCoreApplication::applicationDirPath() + u'/');
        QCOMPARE(TZqPlatform::GetProgramFile(u"lang.ini"_s), dir + u"lang.ini"_s);
    }

    void configDir_data()
    {
        QTest::addColumn<QString>("xdgConfigHome");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("expected");
        // A trailing slash on XDG_CONFIG_HOME is not doubled. An empty or unset value falls back
        // to HOME plus "/.config".
        QTest::newRow("xdg with slash")
            << u"/srv/conf/"_s << u"/home/anna"_s << u"/srv/conf/Ordivo/"_s;
        QTest::newRow("xdg without slash")
            << u"/srv/conf"_s << u"/home/anna"_s << u"/srv/conf/Ordivo/"_s;
        QTest::newRow("xdg empty") << u""_s << u"/home/anna"_s << u"/home/anna/.config/Ordivo/"_s;
        QTest::newRow("xdg unset") << unset << u"/home/bert"_s << u"/home/bert/.config/Ordivo/"_s;
    }
    void configDir()
    {
        QFETCH(QString, xdgConfigHome);
        QFETCH(QString, home);
        QFETCH(QString, expected);
        // Guards are locals, so they restore the environment even when a QCOMPARE fails and
        // returns early.
        const EnvGuard xdgGuard("XDG_CONFIG_HOME");
        const EnvGuard homeGuard("HOME");
        setEnv("XDG_CONFIG_HOME", xdgConfigHome);
        setEnv("HOME", home);

        QCOMPARE(TZqPlatform::GetConfigDir(), expected);
        QCOMPARE(TZqPlatform::GetConfigFile(u"ProgramSettings.ini"_s),
                 expected + u"ProgramSettings.ini"_s);
    }

    void tempDir_data()
    {
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("tmp");
        QTest::addColumn<QString>("tmpdir");
        QTest::addColumn<QString>("expected");
        // Lookup order is TEMP, TMP, TMPDIR. An empty value counts as missing, and /tmp/ is the
        // last resort. A slash is added only if absent, so "/b/" stays "/b/".
        QTest::newRow("TEMP first") << u"/a"_s << u"/b"_s << u"/c"_s << u"/a/"_s;
        QTest::newRow("empty TEMP skipped") << u""_s << u"/b/"_s << u"/c"_s << u"/b/"_s;
        QTest::newRow("only TMPDIR") << unset << unset << u"/var/tmp"_s << u"/var/tmp/"_s;
        QTest::newRow("none") << unset << u""_s << unset << u"/tmp/"_s;
    }
    void tempDir()
    {
        QFETCH(QString, temp);
        QFETCH(QString, tmp);
        QFETCH(QString, tmpdir);
        QFETCH(QString, expected);
        const EnvGuard tempGuard("TEMP");
        const EnvGuard tmpGuard("TMP");
        const EnvGuard tmpdirGuard("TMPDIR");
        setEnv("TEMP", temp);
        setEnv("TMP", tmp);
        setEnv("TMPDIR", tmpdir);

        QCOMPARE(TZqPlatform::GetTempDir(), expected);
    }

    void defaultLanguage() { QCOMPARE(TZqPlatform::DefaultLanguage(), u"Deutsch"_s); }
};

// The GUI-less main still creates a QCoreApplication, which applicationDirPath needs.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
