/*
 * Lists and creates promo codes. Both operations go through withBusyFlag() with their own flag,
 * and both replies replace the whole list by way of withCodes(). Each state change then passes the
 * state's codes on to the list model, so the model follows the state and is not filled anywhere
 * else.
 */
#include "promo_codes_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/user_repo.h"

std::optional<qint64> coinsFromInput(const QString& input)
{
    bool isNumber = false;
    // Base 10 is fixed, so "0x10" is refused; a value beyond 64 bits also clears isNumber. "25"
    // gives 25, while "0" and "-5" fail the check below.
    const qint64 coins = input.toLongLong(&isNumber, 10);
    if (!isNumber || coins < 1)
        return std::nullopt;
    return coins;
}

PromoCodesState PromoCodesState::copyWith(bool failed, Changes changes) const
{
    // The changes are this call's own copy, so their list can be moved out. An empty list that was
    // given still replaces the old one.
    return { changes.promoCodes ? std::move(*changes.promoCodes) : promoCodes, changes.isLoading.value_or(isLoading),
        changes.isGenerating.value_or(isGenerating), failed };
}

PromoCodesBloc::PromoCodesBloc(QObject* parent)
    : PromoCodesBloc(containerDI().get<UserRepository>(), parent)
{
}

PromoCodesBloc::PromoCodesBloc(UserRepository& user, QObject* parent)
    : Bloc(PromoCodesState(), parent)
    , m_user(user)
    , m_promoCodes(new PromoCodeListModel(this))
{
    connect(this, &BlocBase::stateChanged, m_promoCodes, [this] { m_promoCodes->setCodes(state().promoCodes); });
}

void PromoCodesBloc::add(PromoCodesEvent event)
{
    if (std::holds_alternative<LoadPromoCodesEvent>(event))
        run(load());
    else
        run(generate(std::get<GeneratePromoCodeEvent>(event).numberOfCoins));
}

bool PromoCodesBloc::submit(const QString& input)
{
    const std::optional<qint64> coins = coinsFromInput(input);
    if (coins)
        add(GeneratePromoCodeEvent { *coins });
    return coins.has_value();
}

namespace {

PromoCodesState::Changes withCodes(QList<PromoCode> codes)
{
    return { .promoCodes = std::move(codes) };
}

} // namespace

QCoro::Task<> PromoCodesBloc::load()
{
    return withBusyFlag("fetching the promo codes", &PromoCodesState::Changes::isLoading,
        [this] { return m_user.getPromoCodes(); }, withCodes);
}

QCoro::Task<> PromoCodesBloc::generate(qint64 numberOfCoins)
{
    // The number is captured by value, so the request does not depend on the caller's event.
    return withBusyFlag("creating a promo code", &PromoCodesState::Changes::isGenerating,
        [this, numberOfCoins] { return m_user.generatePromoCode(numberOfCoins); }, withCodes);
}
