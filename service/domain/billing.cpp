/*
 * Checks and moves coins for the paid features, with prices taken from Catalogue and switches from
 * ServerSettings. Work is either charged up front with charge and refunded on failure, or checked
 * with requireBalance and charged once done.
 */
#include "billing.h"

#include "catalogue.h"
#include "domain_refusal.h"
#include "server_settings.h"
#include "storage/coin_store.h"

using namespace Qt::StringLiterals;

Billing::Billing(CoinStore& coins, const ServerSettings& settings)
    : m_coins(coins)
    , m_settings(settings)
{
}

void Billing::requireEnabled(QStringView feature) const
{
    if (!m_settings.isEnabled(feature))
        throw DomainRefusal(DomainRefusal::Reason::FeatureSwitchedOff,
            u"Функция «%1» сейчас отключена."_s.arg(Catalogue::feature(feature).caption));
}

void Billing::requireBalance(qint64 userId, QStringView feature) const
{
    const PaidFeature& paid = Catalogue::feature(feature);
    if (m_coins.balance(userId) < paid.cost)
        throw tooLowBalance(userId, paid);
}

void Billing::charge(qint64 userId, QStringView feature)
{
    requireEnabled(feature);
    const PaidFeature& paid = Catalogue::feature(feature);
    // The result of spend decides, with no balance check before it; the balance is read again only
    // for the refusal text.
    if (!m_coins.spend(userId, paid.cost))
        throw tooLowBalance(userId, paid);
}

void Billing::refund(qint64 userId, QStringView feature)
{
    // Does not ask whether the feature is enabled, so work charged before a switch-off still gets
    // its coins back.
    m_coins.giveBack(userId, Catalogue::feature(feature).cost);
}

DomainRefusal Billing::tooLowBalance(qint64 userId, const PaidFeature& paid) const
{
    return DomainRefusal(DomainRefusal::Reason::NotEnoughCoins,
        u"Недостаточно монет: «%1» стоит %2, на счёте %3."_s.arg(paid.caption)
            .arg(paid.cost)
            .arg(m_coins.balance(userId)));
}
