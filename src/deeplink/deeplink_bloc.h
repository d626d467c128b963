#pragma once

#include "ui/bloc.h"

#include <QUrl>
#include <QtQmlIntegration>

#include <variant>

class LinkReception;
class UserRepository;

namespace DeeplinkKind {
Q_NAMESPACE
QML_ELEMENT
enum Kind { DeeplinkIdle, DeeplinkPending };
Q_ENUM_NS(Kind)
} // namespace DeeplinkKind

struct DeeplinkIdle { };
struct DeeplinkPending {
    QString storyId;
};

class DeeplinkState {
    Q_GADGET
    QML_VALUE_TYPE(deeplinkState)
    Q_PROPERTY(DeeplinkKind::Kind kind READ kind CONSTANT)
    Q_PROPERTY(QString storyId READ storyId CONSTANT)

public:
    std::variant<DeeplinkIdle, DeeplinkPending> value;

    DeeplinkKind::Kind kind() const { return DeeplinkKind::Kind(value.index()); }
    // The pending story's id; empty when idle.
    QString storyId() const;
};

struct ProcessInitialLinkEvent { };
struct ProcessLinkEvent {
    QUrl uri;
};
struct ClearPendingEvent { };
using DeeplinkEvent = std::variant<ProcessInitialLinkEvent, ProcessLinkEvent, ClearPendingEvent>;

// Turns a story link into a pending story, after switching the studied language to the link's. A link that is not a
// story link changes nothing, so a pending one stays.
class DeeplinkBloc : public Bloc<DeeplinkState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DeeplinkState state READ state NOTIFY stateChanged)

public:
    explicit DeeplinkBloc(QObject* parent = nullptr); // with the registry's repository and link reception
    DeeplinkBloc(UserRepository& user, LinkReception& links, QObject* parent = nullptr);

    void add(DeeplinkEvent event);

    Q_INVOKABLE void processInitialLink() { add(ProcessInitialLinkEvent()); }
    Q_INVOKABLE void processLink(const QUrl& uri) { add(ProcessLinkEvent { uri }); }
    Q_INVOKABLE void clearPending() { add(ClearPendingEvent()); }

private:
    QCoro::Task<> processInitial();
    QCoro::Task<> process(QUrl uri);
    QCoro::Task<> apply(QUrl uri);

    UserRepository& m_user;
    LinkReception& m_links;
};
