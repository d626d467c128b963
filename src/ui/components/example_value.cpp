#include "example_value.h"

namespace {

template <typename Example, typename Text> QList<ExampleValue> convert(const QList<Example>& examples, Text text)
{
    QList<ExampleValue> values;
    values.reserve(examples.size());
    for (const Example& example : examples)
        values.append({ .text = example.*text, .translation = example.translation });
    return values;
}

} // namespace

QList<ExampleValue> examplesForQml(const QList<WordExample>& examples)
{
    return convert(examples, &WordExample::text);
}

QList<ExampleValue> examplesForQml(const QList<DictionaryExample>& examples)
{
    return convert(examples, &DictionaryExample::text);
}

QList<ExampleValue> examplesForQml(const QList<TranslationExample>& examples)
{
    return convert(examples, &TranslationExample::example);
}
