/*
 * Holds a word's translation with its sentence and examples as plain values, filled by the
 * fromJson readers and compared member by member.
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct TranslationExample {
    QString example;
    QString translation;

    static TranslationExample fromJson(const QJsonObject& json);
    friend bool operator==(const TranslationExample&, const TranslationExample&) = default;
};

// The service's translation of a tapped word and its sentence.
struct TranslationResult {
    QStringList wordTranslations;
    QString infinitive;
    QStringList infinitiveTranslations;
    QString sentenceTranslaton;
    // Can be shorter than the list the service sent, as malformed examples are left out.
    QList<TranslationExample> examples;

    static TranslationResult fromJson(const QJsonObject& json);
    friend bool operator==(const TranslationResult&, const TranslationResult&) = default;
};
