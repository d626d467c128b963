#pragma once

#include "data/models/session_result.h"
#include "ui/bloc.h"

#include <QVariantList>
#include <QtQmlIntegration>

#include <variant>

class UserRepository;

class CoinsState {
    Q_GADGET
    QML_VALUE_TYPE(coinsState)
    Q_PROPERTY(qint64 balance MEMBER balance CONSTANT)
    Q_PROPERTY(QVariantList featureCosts READ featureCostsForQml CONSTANT)
    Q_PROPERTY(bool lastCodeFailed MEMBER lastCodeFailed CONSTANT)

public:
    qint64 balance = 0;
    QList<FeatureCost> featureCosts;
    bool lastCodeFailed = false;

    QVariantList featureCostsForQml() const { return FeatureCost::toVariantList(featureCosts); }
};

struct UpdateCoins { };
struct AddCoins {
    QString code;
};
using CoinsEvent = std::variant<UpdateCoins, AddCoins>;

// The one coin balance of the application, its prices and the outcome of the last promo code.
class CoinsBloc : public Bloc<CoinsState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(CoinsState state READ state NOTIFY stateChanged)

public:
    explicit CoinsBloc(QObject* parent = nullptr); // with the registry's UserRepository
    CoinsBloc(UserRepository& user, QObject* parent = nullptr);

    void add(CoinsEvent event);

    // Asks the service for the balance.
    Q_INVOKABLE void updateCoins() { add(UpdateCoins()); }
    // Redeems a promo code, trimmed and upper-cased; false (nothing sent) when it is blank.
    Q_INVOKABLE bool applyCode(const QString& code);

private:
    QCoro::Task<> refresh();
    QCoro::Task<> redeem(QString code);

    UserRepository& m_user;
};
