#pragma once

#include "data/models/dictionary.h"
#include "data/models/looked_up_word.h"
#include "data/models/translation_result.h"

#include <QList>
#include <QtQmlIntegration>

// A usage example as every screen shows it: the sentence and its translation. QML reads a list of them as an array.
class ExampleValue {
    Q_GADGET
    QML_VALUE_TYPE(exampleValue)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)

public:
    QString text;
    QString translation;

    friend bool operator==(const ExampleValue&, const ExampleValue&) = default;
};

// Lets QML take a QList<ExampleValue> as an array.
struct ExampleValueList {
    Q_GADGET
    QML_FOREIGN(QList<ExampleValue>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(ExampleValue)
};

// The examples of a collected word, a dictionary entry or a translation, for QML.
QList<ExampleValue> examplesForQml(const QList<WordExample>& examples);
QList<ExampleValue> examplesForQml(const QList<DictionaryExample>& examples);
QList<ExampleValue> examplesForQml(const QList<TranslationExample>& examples);
