#pragma once

#include "data/json_writer.h"

#include <QJsonObject>
#include <QList>
#include <QString>

struct DictionaryExample {
    QString text;
    QString translation;

    static DictionaryExample fromJson(const QJsonObject& json);
    JsonObjectWriter toJson() const;
    friend bool operator==(const DictionaryExample&, const DictionaryExample&) = default;
};

// One entry of the service's dictionary; also sent back when the user adds it to the collection.
struct Dictionary {
    QString word;
    QString meaning;
    QString partOfSpeech;
    QString translation;
    QList<DictionaryExample> examples;

    static Dictionary fromJson(const QJsonObject& json);
    JsonObjectWriter toJson() const;
    friend bool operator==(const Dictionary&, const Dictionary&) = default;
};
