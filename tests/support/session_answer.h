#pragma once

#include "data/models/session_result.h"
#include "support/fake_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace testsupport {

// The service's answer to /api/auth/session: a logged-in user "a@b.c" studying English, no coins, no features, not an
// administrator; each test names only what it is about, e.g. SessionAnswer().coins(5).features({ "audio" }).admin().
class SessionAnswer {
public:
    SessionAnswer& loggedIn(bool isAuthValid)
    {
        m_isAuthValid = isAuthValid;
        return *this;
    }
    // As the service answers without a valid token: no user either.
    SessionAnswer& loggedOut() { return loggedIn(false).userEmail({}).userName({}); }
    SessionAnswer& userEmail(const QString& email)
    {
        m_email = email;
        return *this;
    }
    SessionAnswer& userName(const QString& name)
    {
        m_name = name;
        return *this;
    }
    SessionAnswer& avatar(const QString& address)
    {
        m_avatar = address;
        return *this;
    }
    SessionAnswer& android(int version, const QString& apkUrl)
    {
        m_androidVersion = version;
        m_androidApkUrl = apkUrl;
        return *this;
    }
    // The announced desktop build and its download; each left out of the answer until set.
    SessionAnswer& macOsVersion(qint64 version)
    {
        m_macOsVersion = version;
        return *this;
    }
    SessionAnswer& macOsDmgUrl(const QString& address)
    {
        m_macOsDmgUrl = address;
        return *this;
    }
    // The only language, named by its upper-case code unless a name is given.
    SessionAnswer& lang(const QString& code, const QString& name = {})
    {
        return langs({ Lang { code, name.isEmpty() ? code.toUpper() : name } });
    }
    SessionAnswer& langs(const QList<Lang>& langs)
    {
        m_langs = langs;
        return *this;
    }
    SessionAnswer& coins(int coins)
    {
        m_coins = coins;
        return *this;
    }
    SessionAnswer& features(const QStringList& features)
    {
        m_features = features;
        return *this;
    }
    // Adds a price, captioned as the service captions that feature unless a caption is given.
    SessionAnswer& cost(const QString& feature, int cost, const QString& caption = {})
    {
        m_costs.append(QJsonObject { { QStringLiteral("caption"), caption.isEmpty() ? captionOf(feature) : caption },
            { QStringLiteral("feature"), feature }, { QStringLiteral("cost"), cost } });
        return *this;
    }
    SessionAnswer& admin(bool isAdmin = true)
    {
        m_isAdmin = isAdmin;
        return *this;
    }

    QJsonObject json() const
    {
        QJsonArray langs;
        for (const Lang& lang : m_langs)
            langs.append(QJsonObject { { QStringLiteral("code"), lang.code }, { QStringLiteral("name"), lang.name },
                { QStringLiteral("isActive"), true } });
        QJsonObject json {
            { QStringLiteral("isAuthValid"), m_isAuthValid },
            { QStringLiteral("userEmail"), m_email },
            { QStringLiteral("userName"), m_name },
            { QStringLiteral("avatar"), m_avatar },
            { QStringLiteral("androidApkUrl"), m_androidApkUrl },
            { QStringLiteral("androidVersion"), m_androidVersion },
            { QStringLiteral("langs"), langs },
            { QStringLiteral("coins"), m_coins },
            { QStringLiteral("features"), QJsonArray::fromStringList(m_features) },
            { QStringLiteral("featureCosts"), m_costs },
            { QStringLiteral("isAdmin"), m_isAdmin },
        };
        if (m_macOsVersion)
            json.insert(QStringLiteral("macOsVersion"), *m_macOsVersion);
        if (m_macOsDmgUrl)
            json.insert(QStringLiteral("macOsDmgUrl"), *m_macOsDmgUrl);
        return json;
    }
    QByteArray result() const { return QJsonDocument(json()).toJson(QJsonDocument::Compact); }
    QByteArray envelope() const { return testsupport::envelope(result()); }
    ScriptedAnswer answer(std::chrono::milliseconds delay = {}) const
    {
        return { .status = 200, .body = envelope(), .delay = delay };
    }

private:
    static QString captionOf(const QString& feature)
    {
        if (feature == u"word-lookup")
            return QStringLiteral("Перевод слова");
        if (feature == u"correction")
            return QStringLiteral("Проверка текста");
        if (feature == u"dictionary")
            return QStringLiteral("Словарь");
        if (feature == u"private_stories")
            return QStringLiteral("Персональная история");
        return feature;
    }

    bool m_isAuthValid = true;
    QString m_email = QStringLiteral("a@b.c");
    QString m_name = QStringLiteral("a");
    QString m_avatar;
    QString m_androidApkUrl;
    int m_androidVersion = 0;
    std::optional<qint64> m_macOsVersion;
    std::optional<QString> m_macOsDmgUrl;
    QList<Lang> m_langs { Lang { QStringLiteral("en"), QStringLiteral("EN") } };
    int m_coins = 0;
    QStringList m_features;
    QJsonArray m_costs;
    bool m_isAdmin = false;
};

} // namespace testsupport
