#include "coins_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/user_repo.h"

CoinsBloc::CoinsBloc(QObject* parent)
    : CoinsBloc(containerDI().get<UserRepository>(), parent)
{
}

CoinsBloc::CoinsBloc(UserRepository& user, QObject* parent)
    : Bloc(CoinsState(), parent)
    , m_user(user)
{
}

void CoinsBloc::add(CoinsEvent event)
{
    if (const auto* addCoins = std::get_if<AddCoins>(&event))
        run(redeem(addCoins->code));
    else
        run(refresh());
}

bool CoinsBloc::applyCode(const QString& code)
{
    const QString cleaned = code.trimmed().toUpper();
    if (cleaned.isEmpty())
        return false;
    add(AddCoins { cleaned });
    return true;
}

QCoro::Task<> CoinsBloc::refresh()
{
    try {
        co_await alive(m_user.getCoins());
    } catch (const std::exception& error) {
        logFailure("refreshing the balance", error);
        // A failed refresh keeps what is shown.
    }
}

QCoro::Task<> CoinsBloc::redeem(QString code)
{
    bool failed = false;
    try {
        co_await alive(m_user.addCoins(code));
    } catch (const std::exception& error) {
        logFailure("redeeming a promo code", error);
        failed = true;
    }
    emitState(CoinsState { .isFailed = failed });
}
