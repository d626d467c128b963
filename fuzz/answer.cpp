// The service's enveloped answers: the first byte picks the endpoint's result reader ('a' the first of the table
// below, any byte picks one), the rest is the body of a JSON answer with HTTP 200, read by the checks and readers
// RemoteDataSource uses.
#include "fuzz_input.h"

#include "data/models/coins.h"
#include "data/models/correction.h"
#include "data/models/dictionary.h"
#include "data/models/log_in_result.h"
#include "data/models/log_in_verification_result.h"
#include "data/models/looked_up_word.h"
#include "data/models/promo_code.h"
#include "data/models/reading_info.h"
#include "data/models/result_readers.h"
#include "data/models/session_result.h"
#include "data/models/settings_response.h"
#include "data/models/story.h"
#include "data/models/translation_result.h"
#include "data/models/tts.h"
#include "data/service_answer.h"
#include "data/service_errors.h"

#include <QJsonDocument>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The one record the client also writes (a word added to the collection): what it sends must read back the same.
bool readsBack(const Dictionary& entry)
{
    const QJsonDocument written = QJsonDocument::fromJson(entry.toJson().toJson());
    try {
        return written.isObject() && Dictionary::fromJson(written.object()) == entry;
    } catch (const FormatError&) {
        return false;
    }
}

QList<Dictionary> dictionaryEntries(const QJsonValue& result)
{
    const QList<Dictionary> entries = wire::recordsResult<Dictionary>(result);
    for (const Dictionary& entry : entries)
        FUZZ_CHECK(readsBack(entry));
    return entries;
}

template <typename Result, Result (*read)(const QJsonValue&)> void envelope(const ServiceAnswer& answer)
{
    answers::envelopeResult<Result>(answer, read);
}

void inProgress(const ServiceAnswer& answer)
{
    wire::inProgressAnswer(answers::object(answer));
}

constexpr std::array readers {
    &envelope<SessionResult, wire::recordResult<SessionResult>>,
    &envelope<QList<Story>, wire::recordsResult<Story>>,
    &envelope<Story, wire::recordResult<Story>>,
    &inProgress,
    &envelope<QList<LookedUpWord>, wire::recordsResult<LookedUpWord>>,
    &envelope<TranslationResult, wire::recordResult<TranslationResult>>,
    &envelope<TtsResult, wire::recordResult<TtsResult>>,
    &envelope<CorrectionResult, wire::recordResult<CorrectionResult>>,
    &envelope<QList<Dictionary>, dictionaryEntries>,
    &envelope<LogInResult, wire::recordResult<LogInResult>>,
    &envelope<LogInVerificationResult, wire::recordResult<LogInVerificationResult>>,
    &envelope<ReadingInfo, wire::recordResult<ReadingInfo>>,
    &envelope<Coins, wire::recordResult<Coins>>,
    &envelope<QList<PromoCode>, wire::recordsResult<PromoCode>>,
    &envelope<QStringList, wire::textsResult>,
    &envelope<SettingsResponse, wire::recordResult<SettingsResponse>>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto read = readers[std::uint8_t(data[0] - 'a') % readers.size()];
    const ServiceAnswer answer { u"/fuzz"_s, 200, "application/json", fuzzBytes(data + 1, size - 1) };
    try {
        read(answer);
    } catch (const FormatError&) {
        // The refusal of a malformed answer.
    } catch (const ServerExeption&) {
        // An envelope whose statusCode is not 200.
    }
    return 0;
}
