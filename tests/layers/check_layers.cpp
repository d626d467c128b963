// Checks that no file of a source tree reaches a folder above its own layer: C++ through its #include lines, QML
// through the types it uses (the client's QML files form one module, so a type is reached by name, not by import).
// Usage: check_layers client|service <source folder>. Prints each offending line and exits 1 when there is one.
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A folder's layer: a C++ file may include its own folder and any folder of a lower layer, never a folder beside it in
// the same layer (the screens do not include each other) nor one above.
struct Layer {
    QString folder; // relative to the tree; "" is the tree's own top (the entry point)
    int level;
};

// base → platform → data → ui's base and theme → components and story links → screens → app.
const QList<Layer> clientLayers {
    { u"base"_s, 0 },
    { u"platform"_s, 1 },
    { u"data"_s, 2 },
    { u"ui"_s, 3 }, // the files directly in ui/: the state-holder base, responsive text
    { u"ui/theme"_s, 3 },
    { u"ui/components"_s, 4 },
    { u"deeplink"_s, 4 },
    { u"ui/account"_s, 5 },
    { u"ui/analytics"_s, 5 },
    { u"ui/coins"_s, 5 },
    { u"ui/grammar"_s, 5 },
    { u"ui/main"_s, 5 },
    { u"ui/promo_codes"_s, 5 },
    { u"ui/reader"_s, 5 },
    { u"ui/review"_s, 5 },
    { u"ui/settings"_s, 5 },
    { u"ui/splash"_s, 5 },
    { u"ui/stories"_s, 5 },
    { u"ui/titles"_s, 5 },
    { u"ui/update"_s, 5 },
    { u"ui/words"_s, 5 },
    { u"app"_s, 6 },
    { u""_s, 7 },
};

// storage → domain → api → server; http (the HTTP machinery) serves api and server.
const QList<Layer> serviceLayers {
    { u"base"_s, 0 },
    { u"storage"_s, 1 },
    { u"http"_s, 1 },
    { u"domain"_s, 2 },
    { u"api"_s, 3 },
    { u"server"_s, 4 },
    { u""_s, 5 },
};

// What QML may reach beyond the layers. The QML files form one module, and a screen composes other screens' pages
// and widgets by name (the main area hosts the stories screen, which shows the coins and words cards), so QML may
// reach a folder beside its own; a folder above its own only as listed here.
struct Reach {
    QString from;
    QString to;
};
const QList<Reach> allowedQmlReaches {
    { u"ui/components"_s, u"ui/coins"_s }, // AudioButton refreshes the balance that speech costs
    { u"ui/components"_s, u"ui/account"_s }, // Navigator opens the account pages
};

// Folders whose subfolders are layers of their own (ui/reader); elsewhere a subfolder belongs to its top folder.
const QStringList splitFolders { u"ui"_s };

// Folders that are no source of the program.
const QStringList skippedFolders { u"tests"_s, u"content"_s, u"assets"_s };

QString folderOf(const QString& relativePath)
{
    const QStringList parts = relativePath.split(u'/');
    if (parts.size() == 1)
        return QString();
    if (splitFolders.contains(parts[0]) && parts.size() > 2)
        return parts[0] + u'/' + parts[1];
    return parts[0];
}

enum class Code { Cpp, Qml };

class LayerCheck {
public:
    LayerCheck(QString root, const QList<Layer>& layers)
        : m_root(QDir(root).absolutePath())
    {
        for (const Layer& layer : layers)
            m_levels.insert(layer.folder, layer.level);
    }

    int run()
    {
        const QStringList files = sourceFiles();
        collectQmlTypes(files);
        for (const QString& file : files) {
            if (file.endsWith(u".qml"))
                checkQml(file);
            else
                checkIncludes(file);
        }
        return m_faults;
    }

private:
    QStringList sourceFiles() const
    {
        QStringList files;
        QDirIterator it(m_root, { u"*.h"_s, u"*.cpp"_s, u"*.qml"_s }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QDir(m_root).relativeFilePath(it.next());
            if (!skippedFolders.contains(path.section(u'/', 0, 0)))
                files.append(path);
        }
        files.sort();
        return files;
    }

    QStringList linesOf(const QString& file) const
    {
        QFile input(m_root + u'/' + file);
        if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("cannot read %s", qPrintable(input.fileName()));
        return QString::fromUtf8(input.readAll()).split(u'\n');
    }

    // The QML types each folder defines: its .qml files and the C++ classes it registers for QML.
    void collectQmlTypes(const QStringList& files)
    {
        static const QRegularExpression classLine(uR"(^\s*(?:class|struct|namespace)\s+(\w+))"_s);
        static const QRegularExpression namedElement(uR"(QML_NAMED_ELEMENT\((\w+)\))"_s);
        for (const QString& file : files) {
            if (file.endsWith(u".qml")) {
                m_qmlTypes.insert(file.section(u'/', -1).chopped(4), folderOf(file));
                continue;
            }
            if (!file.endsWith(u".h"))
                continue;
            QString lastClass;
            for (const QString& line : linesOf(file)) {
                if (const auto match = classLine.match(line); match.hasMatch())
                    lastClass = match.captured(1);
                if (const auto match = namedElement.match(line); match.hasMatch())
                    m_qmlTypes.insert(match.captured(1), folderOf(file));
                else if (line.contains(u"QML_ELEMENT") && !lastClass.isEmpty())
                    m_qmlTypes.insert(lastClass, folderOf(file));
            }
        }
    }

    void checkIncludes(const QString& file)
    {
        static const QRegularExpression include(uR"re(^\s*#\s*include\s+"([^"]+)")re"_s);
        const QStringList lines = linesOf(file);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const auto match = include.match(lines[i]);
            // A bare name is a file of the same folder.
            if (match.hasMatch() && match.captured(1).contains(u'/'))
                check(file, i + 1, folderOf(match.captured(1)), u"includes "_s + match.captured(1), Code::Cpp);
        }
    }

    void checkQml(const QString& file)
    {
        // An object of the type, or its attached properties, enums or singleton members; also a property's type.
        static const QRegularExpression use(uR"(\b([A-Z]\w*)\s*(?:\{|\.[a-zA-Z])|property\s+([A-Z]\w*)\s+\w)"_s);
        const QStringList lines = linesOf(file);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString code = lines[i].section(u"//"_s, 0, 0);
            for (auto it = use.globalMatch(code); it.hasNext();) {
                const auto match = it.next();
                const QString type = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
                if (const auto found = m_qmlTypes.constFind(type); found != m_qmlTypes.cend())
                    check(file, i + 1, *found, u"uses "_s + type, Code::Qml);
            }
        }
    }

    std::optional<int> levelOf(const QString& folder, const QString& file, int line)
    {
        const auto found = m_levels.constFind(folder);
        if (found != m_levels.cend())
            return *found;
        fault(file, line, u"folder \"%1\" has no layer in the table of check_layers"_s.arg(folder));
        return std::nullopt;
    }

    void check(const QString& file, int line, const QString& target, const QString& what, Code code)
    {
        const QString own = folderOf(file);
        if (target == own)
            return;
        const auto from = levelOf(own, file, line);
        const auto to = levelOf(target, file, line);
        if (!from || !to || *to < *from)
            return;
        if (code == Code::Qml
            && (*to == *from
                || std::any_of(allowedQmlReaches.cbegin(), allowedQmlReaches.cend(),
                    [&](const Reach& reach) { return reach.from == own && reach.to == target; })))
            return;
        const QString shownTarget = target.isEmpty() ? u"the top folder"_s : target;
        fault(file, line,
            u"%1: %2 (layer %3) may not reach %4 (layer %5)"_s.arg(what, own.isEmpty() ? u"the top folder"_s : own)
                .arg(*from)
                .arg(shownTarget)
                .arg(*to));
    }

    void fault(const QString& file, int line, const QString& message)
    {
        QTextStream(stdout) << file << ':' << line << ": " << message << '\n';
        ++m_faults;
    }

    QString m_root;
    QHash<QString, int> m_levels;
    QHash<QString, QString> m_qmlTypes; // type name → defining folder
    int m_faults = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != u"client" && args[1] != u"service")) {
        QTextStream(stderr) << "usage: check_layers client|service <source folder>\n";
        return 2;
    }
    const int faults = LayerCheck(args[2], args[1] == u"client" ? clientLayers : serviceLayers).run();
    if (faults > 0) {
        QTextStream(stdout) << faults << " reach(es) against the layers\n";
        return 1;
    }
    return 0;
}
