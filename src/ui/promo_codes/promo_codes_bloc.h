#pragma once

#include "data/models/promo_code.h"
#include "ui/bloc.h"
#include "ui/load_view.h"
#include "ui/promo_codes/promo_code_list_model.h"

#include <QtQmlIntegration>

#include <optional>
#include <variant>

class UserRepository;

// The coins that the input asks for: a decimal number of at least 1 within the 64-bit range, else none.
std::optional<qint64> coinsFromInput(const QString& input);

class PromoCodesState {
    Q_GADGET
    QML_VALUE_TYPE(promoCodesState)
    Q_PROPERTY(int codeCount READ codeCount CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(bool isGenerating MEMBER isGenerating CONSTANT)
    Q_PROPERTY(bool isFailed MEMBER isFailed CONSTANT)
    Q_PROPERTY(LoadView view READ view CONSTANT)

public:
    QList<PromoCode> promoCodes {};
    bool isLoading = false;
    bool isGenerating = false;
    // The last operation failed.
    bool isFailed = false;

    struct Changes {
        std::optional<QList<PromoCode>> promoCodes {};
        std::optional<bool> isLoading {};
        std::optional<bool> isGenerating {};
    };
    // Each value not given is kept; the error flag always comes from the call.
    PromoCodesState copyWith(bool failed, Changes changes) const;

    int codeCount() const { return int(promoCodes.size()); }
    LoadView view() const
    {
        return { .isLoading = isLoading, .isFailed = isFailed, .isEmpty = promoCodes.isEmpty() };
    }
};

struct LoadPromoCodesEvent { };
struct GeneratePromoCodeEvent {
    qint64 numberOfCoins = 1;
};
using PromoCodesEvent = std::variant<LoadPromoCodesEvent, GeneratePromoCodeEvent>;

// The promo codes: lists them and creates one worth a number of coins; a creation shows the list it returns.
class PromoCodesBloc : public Bloc<PromoCodesState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PromoCodesState state READ state NOTIFY stateChanged)
    // The state's codes as a list model, updated in place.
    Q_PROPERTY(PromoCodeListModel* promoCodes READ promoCodes CONSTANT)

public:
    explicit PromoCodesBloc(QObject* parent = nullptr); // with the registry's UserRepository
    explicit PromoCodesBloc(UserRepository& user, QObject* parent = nullptr);

    void add(PromoCodesEvent event);

    Q_INVOKABLE void loadPromoCodes() { add(LoadPromoCodesEvent()); }
    Q_INVOKABLE static bool canSubmit(const QString& input) { return coinsFromInput(input).has_value(); }
    // Asks for a code worth the input's coins; false, sending nothing, when the input is no such number.
    Q_INVOKABLE bool submit(const QString& input);

    PromoCodeListModel* promoCodes() const { return m_promoCodes; }

private:
    QCoro::Task<> load();
    QCoro::Task<> generate(qint64 numberOfCoins);

    UserRepository& m_user;
    PromoCodeListModel* m_promoCodes;
};
