/*
 * Opens the story reader in the client's real window and checks keyboard movement, focus, colours
 * and dimming. The story is built here and handed straight to the reader, while a fake service
 * answers the session and an empty story list. One window serves all tests: openReader() pushes
 * the reader and closeReader() or cleanup() takes it away again. The colour tests first wait for a
 * scheme to be fully shown, then measure the contrast of the theme's colours or of pixels grabbed
 * from the window.
 */
#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/remote_data_source.h"
#include "support/fake_service.h"
#include "support/session_answer.h"
#include "support/window_items.h"
#include "ui/components/story_value.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/appearance.h"
#include "ui/theme/color_scheme.h"

#include <QAccessible>
#include <QHash>
#include <QImage>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <qt6keychain/keychain.h>

#include <algorithm>
#include <cmath>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using namespace testsupport;

namespace {

// The texts are chosen for their word boundaries: this one opens with a mark that is not part of
// its first word, the next has a double space and a lone dash between words.
const QString firstLine = u"¿Dónde está el señor?"_s;
const QString secondLine = u"Hola,  amigo — ven."_s;

// Two sentences, a lone dash and enough long paragraphs to scroll.
Story story()
{
    Story story;
    story.id = u"s1"_s;
    story.title = u"La casa"_s;
    story.paragraphs = { Paragraph { { firstLine, secondLine } }, Paragraph { { u"—"_s } } };
    for (int i = 0; i < 40; ++i)
        story.paragraphs.append(
            Paragraph { { u"Una frase bastante larga para llenar la página del lector, número %1."_s.arg(i) } });
    story.paragraphs.append(Paragraph { { u"Fin de la historia."_s } });
    return story;
}

QAccessibleInterface* accessible(QQuickItem* item)
{
    return QAccessible::queryAccessibleInterface(item);
}

// The most frequent colour of the window's left edge, beside any sheet or dialog: the page's own background.
QColor pageColour(const QImage& window)
{
    QHash<QRgb, int> counts;
    // Looks at the middle half of the height only: in a window 600 high these are rows 150 to 449,
    // away from what sits at the top and the bottom.
    for (int y = window.height() / 4; y < window.height() * 3 / 4; ++y) {
        // Setting the alpha bits makes pixels that differ in alpha alone count as one colour.
        for (int x = 0; x < 40; ++x)
            ++counts[window.pixel(x, y) | 0xFF000000];
    }
    // Iterators of a QHash dereference to the value, so this compares the counts; the colour is
    // the key of the entry found.
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    // An empty image has no pixels to count and gives an invalid colour, which matches no page.
    return most == counts.cend() ? QColor() : QColor::fromRgb(most.key());
}

double relativeLuminance(const QColor& colour)
{
    // Undoes the sRGB curve, as brightness adds up only in linear light.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The colour over the background, blended by its alpha.
QColor composited(const QColor& over, const QColor& background)
{
    const double alpha = over.alphaF();
    // With an alpha of 0.5, a channel of 0 over 0.8 gives 0 * 0.5 + 0.8 * 0.5 = 0.4.
    const auto channel = [alpha](double top, double bottom) { return top * alpha + bottom * (1 - alpha); };
    return QColor::fromRgbF(float(channel(over.redF(), background.redF())),
        float(channel(over.greenF(), background.greenF())), float(channel(over.blueF(), background.blueF())));
}

double contrast(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool isNear(const QColor& a, const QColor& b)
{
    // Up to 2 of 255 steps per channel are allowed, since blending on the screen may round
    // differently from the calculation.
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
        && std::abs(a.blue() - b.blue()) <= 2;
}

} // namespace

// The story reader in the client's own window: its words from the keyboard, and the translation sheet they open.
class ReaderWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void keysWalkTheWordsAndOpenTheirSheet();
    void cursorStaysInViewBelowTheBar();
    void focusRingStandsOutOnThePage_data();
    void focusRingStandsOutOnThePage();
    void filledButtonsAreReadable_data();
    void filledButtonsAreReadable();
    void sheetsAndDialogsDimTheWindow_data();
    void sheetsAndDialogsDimTheWindow();

private:
    QQuickItem* item(const QString& name) const { return findItem(m_window->contentItem(), name); }
    QQuickItem* openReader();
    void closeReader();
    // The word the cursor is on, as a screen reader hears it.
    QString announced() const { return accessible(item(u"storyWords"_s))->text(QAccessible::Name); }
    // The engine's own instance of the singleton, found by its QML module, version and name, so
    // the colours read here are those the window's QML uses.
    Theme& theme() { return *m_engine.singletonInstance<Theme*>(qmlTypeId("Quillora", 1, 0, "Theme")); }
    // Shows the scheme, once its fade is over.
    bool showScheme(Appearance::Choice choice);
    // Asks a question with a filled yes, as the screens ask it.
    bool askQuestion();

    QTemporaryDir m_directory;
    FakeService m_service;
    QQmlApplicationEngine m_engine;
    QQuickWindow* m_window = nullptr;
};

void ReaderWindowTest::initTestCase()
{
    // Logged out, with Spanish as the language: that is why the stories are answered under "es".
    m_service.answer("GET", "/api/auth/session", SessionAnswer().loggedOut().lang(u"es"_s, u"Español"_s).answer());
    m_service.answer("GET", "/api/stories/es", { .body = envelope("[]") });

    ClientSettings settings;
    settings.serviceHost = m_service.host();
    settings.extraCaCertificates = QSslCertificate::fromPath(m_service.caFile());
    settings.settingsFile = m_directory.filePath(u"settings.ini"_s);
    // A name of its own for each run keeps the keychain entries of different runs apart.
    settings.credentialService = u"QuilloraReader-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(settings);
    QQuickStyle::setStyle(u"Material"_s);
    loadClientWindow(m_engine, settings);
    m_window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().value(0));
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QTRY_VERIFY_WITH_TIMEOUT(item(u"storiesScreen"_s), 10000);
}

void ReaderWindowTest::cleanupTestCase()
{
    delete m_window;
    QNetworkAccessManager& network = containerDI().get<RemoteDataSource>().network();
    // Token jobs and replies still running would otherwise finish after the container they depend
    // on has been cleared.
    QTRY_VERIFY_WITH_TIMEOUT(
        qApp->findChildren<QKeychain::Job*>().isEmpty() && network.findChildren<QNetworkReply*>().isEmpty(), 10000);
    containerDI().clear();
}

// A failed check leaves no sheet, dialog or reader open for the next.
void ReaderWindowTest::cleanup()
{
    // One Escape closes one layer, so a sheet or question over the reader needs two. The limit of
    // three ends the loop if something refuses to close, and the pause lets each layer go before
    // the next look.
    for (int presses = 0; presses < 3 && (item(u"wordBlock"_s) || item(u"yesButton"_s) || item(u"storyWords"_s));
         ++presses) {
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTest::qWait(400);
    }
}

// Pushes the reader as the stories screen does, and gives its text the focus with Tab.
QQuickItem* ReaderWindowTest::openReader()
{
    // The component is gone when this method returns, so the wait below also covers the time the
    // reader needs to appear.
    QQmlComponent reader(&m_engine, QUrl(u"qrc:/qt/qml/Quillora/ui/reader/StoryReaderScreen.qml"_s));
    const QVariantMap properties { { u"story"_s, QVariant::fromValue(StoryValue(story())) } };
    // This method returns a pointer, so the QTest macros, which leave with a plain return, cannot
    // be used in it. Failures give null instead, and callers must check for it.
    if (!QMetaObject::invokeMethod(m_window, "pushScreen", Q_ARG(QVariant, QVariant::fromValue(&reader)),
            Q_ARG(QVariant, properties), Q_ARG(QVariant, QVariant())))
        return nullptr;
    // The item exists before its text is laid out; a height above 0 shows that the words have
    // their places.
    if (!QTest::qWaitFor([this] { return item(u"storyWords"_s) && item(u"storyWords"_s)->height() > 0; }, 10000))
        return nullptr;
    QQuickItem* words = item(u"storyWords"_s);
    // Ten presses at most, so a text that Tab never reaches ends in null and not in an endless
    // loop.
    for (int tabs = 0; tabs < 10 && !words->hasActiveFocus(); ++tabs)
        QTest::keyClick(m_window, Qt::Key_Tab);
    return words->hasActiveFocus() ? words : nullptr;
}

void ReaderWindowTest::closeReader()
{
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!item(u"storyWords"_s));
}

void ReaderWindowTest::keysWalkTheWordsAndOpenTheirSheet()
{
    QQuickItem* words = openReader();
    QVERIFY2(words, "Tab reaches the story's words");

    // The first word in view, marked and announced with its sentence.
    QAccessibleInterface* node = accessible(words);
    QCOMPARE(node->role(), QAccessible::StaticText);
    QVERIFY(node->state().focused);
    // The name is the word, ". " and its sentence; the opening question mark belongs to the
    // sentence but not to the word.
    QCOMPARE(announced(), u"Dónde. "_s + firstLine);
    QQuickItem* mark = item(u"cursorMark"_s);
    QVERIFY(mark);
    QVERIFY(mark->width() > 0);
    // At the very top of its parent, as the first word stands on the first line.
    QCOMPARE(mark->y(), 0.0);

    // One continuous walk: each step starts where the one before it ended, so the order matters.
    // Down from the first paragraph lands in the third, because the second holds just a dash and
    // has no word to stop at; Up skips it in the same way.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString word;
        QString sentence;
    } steps[] = {
        { Qt::Key_Right, {}, u"está"_s, firstLine },
        { Qt::Key_End, {}, u"ven"_s, secondLine }, // one line: the paragraph's last word, past the dash
        { Qt::Key_Left, {}, u"amigo"_s, secondLine }, // the empty run and the dash are passed over
        { Qt::Key_Home, {}, u"Dónde"_s, firstLine },
        { Qt::Key_Down, {}, u"Una"_s, u"Una frase bastante larga para llenar la página del lector, número 0."_s },
        { Qt::Key_Up, {}, u"Dónde"_s, firstLine },
        { Qt::Key_Right, {}, u"está"_s, firstLine },
    };
    for (const auto& step : steps) {
        QTest::keyClick(m_window, step.key, step.modifiers);
        QCOMPARE(announced(), step.word + u". "_s + step.sentence);
    }

    // Return opens the sheet for the word as a tap would.
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY(item(u"wordBlock"_s));
    QQuickItem* sheet = item(u"wordBlock"_s);
    // The engine may add a suffix to the class name of a type written in QML, so only the
    // beginning is compared.
    while (sheet && !QByteArray(sheet->metaObject()->className()).startsWith("WordTranslationScreen"))
        sheet = sheet->parentItem();
    QVERIFY(sheet);
    QCOMPARE(sheet->property("word").toString(), u"está"_s);
    QCOMPARE(sheet->property("sentence").toString(), firstLine);
    QCOMPARE(sheet->property("storyId").toString(), u"s1"_s);

    // Escape closes the sheet, not the reader; the focus comes back to the same word.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!item(u"wordBlock"_s));
    QVERIFY(item(u"storyWords"_s));
    // Focus returns some time after the sheet has gone, so it is waited for before the word is
    // compared.
    QTRY_VERIFY(words->hasActiveFocus());
    QCOMPARE(announced(), u"está. "_s + firstLine);
    QVERIFY(item(u"cursorMark"_s));

    // Space opens it too.
    QTest::keyClick(m_window, Qt::Key_Space);
    QTRY_VERIFY(item(u"wordBlock"_s));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!item(u"wordBlock"_s));
    QTRY_VERIFY(words->hasActiveFocus());
    closeReader();
}

void ReaderWindowTest::cursorStaysInViewBelowTheBar()
{
    QQuickItem* words = openReader();
    QVERIFY(words);
    QQuickItem* page = item(u"page"_s);
    // The bar lies over the top of the page even when collapsed, so a mark higher than this would
    // be hidden although it is inside the page.
    const qreal covered = item(u"topBar"_s)->property("collapsedHeight").toReal();
    const auto markInView = [&] {
        const QQuickItem* mark = item(u"cursorMark"_s);
        // Converted to the page's coordinates, where 0 is the upper edge of the visible part
        // whatever the scroll position.
        const QRectF inPage = mark->mapRectToItem(page, QRectF(0, 0, mark->width(), mark->height()));
        return inPage.top() >= covered && inPage.bottom() <= page->height();
    };

    QTest::keyClick(m_window, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(announced(), u"historia. Fin de la historia."_s);
    QTRY_VERIFY(markInView());
    // Proves that the page really scrolled; otherwise a story short enough to fit would pass the
    // check above without any movement.
    QVERIFY(page->property("contentY").toReal() > 1000);

    // Back up line by line: the view follows, the bar never hides the word.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(m_window, Qt::Key_Up);
        // Checked after each key, so a word hidden on the way up is reported by name and not
        // covered up by a later scroll.
        QTRY_VERIFY2(markInView(), qPrintable(announced()));
    }
    QTest::keyClick(m_window, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(announced(), u"Dónde. "_s + firstLine);
    QTRY_VERIFY(markInView());
    closeReader();
}

bool ReaderWindowTest::showScheme(Appearance::Choice choice)
{
    containerDI().get<Appearance>().setChoice(choice);
    // Call this with Light or Dark only: System would be awaited as if it were light.
    const bool dark = choice == Appearance::Choice::Dark;
    const QRgb surface = (dark ? tonalSpotDarkScheme(Theme::seed) : tonalSpotLightScheme(Theme::seed)).surface;
    // Both must match: the flag alone could already be right while the surface is still on its way
    // to the final colour.
    return QTest::qWaitFor([&] { return theme().isDark() == dark && theme().surface() == QColor::fromRgb(surface); });
}

void ReaderWindowTest::focusRingStandsOutOnThePage_data()
{
    QTest::addColumn<Appearance::Choice>("scheme");
    QTest::addColumn<bool>("reader"); // the story's words on the reader's own dark page, or the stories screen

    QTest::newRow("reader, light") << Appearance::Choice::Light << true;
    QTest::newRow("reader, dark") << Appearance::Choice::Dark << true;
    QTest::newRow("stories, light") << Appearance::Choice::Light << false;
    QTest::newRow("stories, dark") << Appearance::Choice::Dark << false;
}

// The ring contrasts with the page it is drawn on at least as much as a control's outline should (3:1).
void ReaderWindowTest::focusRingStandsOutOnThePage()
{
    QFETCH(Appearance::Choice, scheme);
    QFETCH(bool, reader);

    QVERIFY(showScheme(scheme));
    // One ring serves the whole window, so it is looked up before anything has the focus and
    // judged once it is visible.
    auto* ring = m_window->findChild<QQuickItem*>(u"focusRing"_s);
    QVERIFY(ring);
    if (reader) {
        QVERIFY(openReader());
    } else {
        // On the stories screen any control will do: Tab is pressed until the ring shows, ten
        // times at most.
        for (int tabs = 0; tabs < 10 && !ring->isVisible(); ++tabs)
            QTest::keyClick(m_window, Qt::Key_Tab);
    }
    QVERIFY(ring->isVisible());
    // The colour belongs to the grouped property `border`; QObject::property() does not resolve
    // such a dotted path, QQmlProperty does.
    const QColor ringColour = QQmlProperty::read(ring, u"border.color"_s).value<QColor>();
    const QColor page = reader ? theme().readerPage() : theme().surface();
    QVERIFY2(contrast(ringColour, page) >= 3.0,
        qPrintable(u"%1 around %2 on %3: %4:1"_s.arg(ringColour.name(), ring->parentItem()->objectName(), page.name())
                       .arg(contrast(ringColour, page), 0, 'f', 2)));
    if (reader)
        closeReader();
}

bool ReaderWindowTest::askQuestion()
{
    // Evaluated in the window's own QML context, where the name Navigator resolves as it does for
    // the screens. The last argument is a callback that does nothing, as these tests never answer
    // yes.
    QQmlExpression ask(qmlContext(m_window), m_window,
        u"Navigator.ask(\"Вопрос\", \"Удалить?\", \"Да\", \"Нет\", true, () => {})"_s);
    ask.evaluate();
    // The callers see only false, so the script's error is printed here or it would be lost.
    if (ask.hasError()) {
        qWarning().noquote() << ask.error().toString();
        return false;
    }
    return QTest::qWaitFor([this] { return item(u"yesButton"_s) != nullptr; });
}

void ReaderWindowTest::filledButtonsAreReadable_data()
{
    QTest::addColumn<Appearance::Choice>("scheme");
    QTest::newRow("light") << Appearance::Choice::Light;
    QTest::newRow("dark") << Appearance::Choice::Dark;
}

// A filled button (here a question's yes) is the theme's primary with text as readable as body text on it (4.5:1).
void ReaderWindowTest::filledButtonsAreReadable()
{
    QFETCH(Appearance::Choice, scheme);

    QVERIFY(showScheme(scheme));
    QVERIFY(askQuestion());
    QQuickItem* yes = item(u"yesButton"_s);
    // A control draws its fill and its label as two separate items, each with a colour of its own.
    const QColor fill = yes->property("background").value<QQuickItem*>()->property("color").value<QColor>();
    const QColor text = yes->property("contentItem").value<QQuickItem*>()->property("color").value<QColor>();
    // Tied to the theme's colour first, so the contrast below is measured on the intended fill and
    // not on a style's default.
    QCOMPARE(fill, theme().primary());
    QVERIFY2(contrast(text, fill) >= 4.5,
        qPrintable(u"%1 on %2: %3:1"_s.arg(text.name(), fill.name()).arg(contrast(text, fill), 0, 'f', 2)));
}

void ReaderWindowTest::sheetsAndDialogsDimTheWindow_data()
{
    QTest::addColumn<Appearance::Choice>("scheme");
    QTest::addColumn<bool>("sheet"); // the word sheet over the reader's page, or a question over the stories screen

    QTest::newRow("word sheet, light") << Appearance::Choice::Light << true;
    QTest::newRow("word sheet, dark") << Appearance::Choice::Dark << true;
    QTest::newRow("question, light") << Appearance::Choice::Light << false;
    QTest::newRow("question, dark") << Appearance::Choice::Dark << false;
}

// Whatever the scheme, the page behind a sheet or a dialog shows through the theme's dim, darker than it was.
void ReaderWindowTest::sheetsAndDialogsDimTheWindow()
{
    QFETCH(Appearance::Choice, scheme);
    QFETCH(bool, sheet);

    QVERIFY(showScheme(scheme));
    const QColor page = sheet ? theme().readerPage() : theme().surface();
    if (sheet)
        QVERIFY(openReader());
    // The undimmed page has to be on the screen first. The wait covers the transition to the
    // reader, during which a grab may still show the screen before it.
    QTRY_COMPARE(pageColour(m_window->grabWindow()), page);

    if (sheet) {
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY(item(u"wordBlock"_s));
    } else {
        QVERIFY(askQuestion());
    }
    const QColor dimmed = composited(theme().dim(), page);
    // At least a fifth darker: a page with a luminance of 0.5 must fall below 0.4. This rejects a
    // dim too faint to notice before the pixels are compared with it.
    QVERIFY2(relativeLuminance(dimmed) < relativeLuminance(page) * 0.8,
        qPrintable(u"%1 dims %2 to %3"_s.arg(theme().dim().name(QColor::HexArgb), page.name(), dimmed.name())));
    QColor shown;
    // Each attempt grabs the window again and stores the colour in `shown`, so the message reports
    // the last one seen when the fade does not arrive at the expected colour.
    QTRY_VERIFY2(isNear(shown = pageColour(m_window->grabWindow()), dimmed),
        qPrintable(u"the page behind shows %1, dimmed it is %2"_s.arg(shown.name(), dimmed.name())));

    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!item(u"wordBlock"_s) && !item(u"yesButton"_s));
    // The dim has to go completely along with the sheet or question, leaving the exact page colour
    // and not a near one.
    QTRY_COMPARE(pageColour(m_window->grabWindow()), page);
    if (sheet)
        closeReader();
}

QTEST_MAIN(ReaderWindowTest)
#include "tst_reader_window.moc"
