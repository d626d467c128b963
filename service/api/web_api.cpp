/*
 * Turns path segments of GET routes into HTML, PNG or WAV replies. A name is first resolved to a
 * stored record or a file, and one that leads nowhere is answered with 404. The share page and
 * audio are answered at once, while covers and avatars go through m_pictures, which gets a text
 * key, a function that draws the picture and a function that sends it.
 */
#include "web_api.h"

#include "domain/catalogue.h"
#include "domain/picture_painter.h"
#include "domain/speech_synthesizer.h"
#include "http/api_errors.h"
#include "storage/story_store.h"
#include "storage/user_store.h"

#include <QFile>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The argument without the extension; HttpError(404) when it has another.
QString stem(const QString& fileName, QStringView extension)
{
    // The size test refuses a name that is nothing but the extension: "a.png" gives "a", while
    // ".png" is a 404. The comparison is case-sensitive, so "a.PNG" is a 404 too.
    if (!fileName.endsWith(extension) || fileName.size() == extension.size())
        throw HttpError(404);
    return fileName.chopped(extension.size());
}

QString languageName(const QString& code)
{
    // A code the catalogue does not list is returned as it is, so the page still names something.
    for (const Language& language : Catalogue::languages()) {
        if (language.code == code)
            return language.name;
    }
    return code;
}

HttpReply pictureReply(const QByteArray& picture)
{
    // An empty array means no picture was drawn; it becomes a 500 rather than an empty PNG.
    return picture.isEmpty() ? HttpReply::statusOnly(500) : HttpReply::file("image/png", picture);
}

HttpReply pageNotFound()
{
    return HttpReply::html(u"<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
                           u"<title>Quillora</title></head><body><h1>История не найдена</h1></body></html>\n"_s,
        404);
}

} // namespace

WebApi::WebApi(const StoryStore& stories, const UserStore& users, const SpeechSynthesizer& speech)
    : m_stories(stories)
    , m_users(users)
    , m_speech(speech)
{
}

void WebApi::addRoutes(Router& router)
{
    router.add("GET", u"/promo/stories/{}/{}", [this](const ApiRequest& request) { return sharePage(request); });
    router.addDeferred(
        "GET", u"/covers/{}", [this](const ApiRequest& request, const PendingReply& reply) { cover(request, reply); });
    router.addDeferred(
        "GET", u"/avatars/{}", [this](const ApiRequest& request, const PendingReply& reply) { avatar(request, reply); });
    router.add("GET", u"/audio/{}", [this](const ApiRequest& request) { return audio(request); });
}

QString WebApi::applicationLink(const QString& lang, const QString& storyId)
{
    // Encoding turns a slash into %2F, so each value stays one path segment. Both go into a single
    // arg() call: with chained calls, the "%2" of an encoded "a%2Fb" would be taken for the second
    // placeholder.
    return u"quillora://open/stories/%1/%2"_s.arg(
        QString::fromLatin1(QUrl::toPercentEncoding(lang)), QString::fromLatin1(QUrl::toPercentEncoding(storyId)));
}

HttpReply WebApi::sharePage(const ApiRequest& request)
{
    const QString& lang = request.argument(0);
    const std::optional<StoryRecord> story = m_stories.find(request.argument(1));
    // An ownerId marks a private story. A missing story, a wrong language and a private story all
    // get the same page.
    if (!story || story->lang != lang || story->ownerId)
        return pageNotFound();
    const QString title = story->title.toHtmlEscaped();
    const QString level = Catalogue::levelNames().value(story->level);
    // One arg() call fills all four places, so a title containing "%2" is shown as written. The
    // link is percent-encoded for the URL first and then escaped for the HTML attribute.
    return HttpReply::html(
        u"<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
        u"<title>%1 — Quillora</title></head>\n<body>\n<h1>%1</h1>\n"
        u"<p>История для чтения на языке «%2», уровень %3.</p>\n"
        u"<p><a href=\"%4\">Открыть в Quillora</a></p>\n</body></html>\n"_s.arg(
            title, languageName(lang).toHtmlEscaped(), level, applicationLink(lang, story->id).toHtmlEscaped()));
}

void WebApi::cover(const ApiRequest& request, const PendingReply& reply)
{
    const std::optional<StoryRecord> story = m_stories.find(stem(request.argument(0), u".png"));
    if (!story)
        throw HttpError(404);
    // The "cover " prefix keeps these keys apart from the avatar keys in the same cache. The
    // drawing function captures a copy of the id, as the record is gone once this handler returns.
    m_pictures.fetch(u"cover "_s + story->id, [id = story->id] { return PicturePainter::cover(id); },
        [reply](const QByteArray& picture) { reply.send(pictureReply(picture)); });
}

void WebApi::avatar(const ApiRequest& request, const PendingReply& reply)
{
    // Takes off the ".png" that PublicAddress::avatarUrl adds. The cache key below joins the
    // user's id and the first letter: user 7 named Anna has "avatar 7 A", and renaming her to
    // Alice keeps that key.
    const std::optional<UserRecord> user = m_users.byAvatarName(stem(request.argument(0), u".png"));
    if (!user)
        throw HttpError(404);
    // The picture shows the name's first letter, so a new name draws it anew.
    m_pictures.fetch(u"avatar %1 %2"_s.arg(user->id).arg(user->name.left(1)),
        [name = user->name, email = user->email] { return PicturePainter::avatar(name, email); },
        [reply](const QByteArray& picture) { reply.send(pictureReply(picture)); });
}

HttpReply WebApi::audio(const ApiRequest& request)
{
    // An empty path from pathOf and a file that cannot be opened are both a 404. The whole file is
    // read into memory for the reply.
    QFile file(m_speech.pathOf(request.argument(0)));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        throw HttpError(404);
    return HttpReply::file("audio/wav", file.readAll());
}
