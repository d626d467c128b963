#pragma once

#include "ui/bloc.h"

#include <QtQmlIntegration>

#include <variant>

class UserRepository;

class CoinsState {
    Q_GADGET
    QML_VALUE_TYPE(coinsState)
    Q_PROPERTY(bool isFailed MEMBER isFailed CONSTANT)

public:
    // The last promo code was refused. The balance and the prices are the session's.
    bool isFailed = false;
};

struct UpdateCoins { };
struct AddCoins {
    QString code;
};
using CoinsEvent = std::variant<UpdateCoins, AddCoins>;

// Refreshes the session's coin balance and redeems promo codes, keeping the outcome of the last one.
class CoinsBloc : public Bloc<CoinsState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(CoinsState state READ state NOTIFY stateChanged)

public:
    explicit CoinsBloc(QObject* parent = nullptr); // with the registry's UserRepository
    CoinsBloc(UserRepository& user, QObject* parent = nullptr);

    void add(CoinsEvent event);

    // Asks the service for the balance, which the session then holds.
    Q_INVOKABLE void updateCoins() { add(UpdateCoins()); }
    // Redeems a promo code, trimmed and upper-cased; false (nothing sent) when it is blank.
    Q_INVOKABLE bool applyCode(const QString& code);

private:
    QCoro::Task<> refresh();
    QCoro::Task<> redeem(QString code);

    UserRepository& m_user;
};
