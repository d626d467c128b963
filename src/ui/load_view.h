#pragma once

#include <QtQmlIntegration>

// What a screen that loads its content shows, from its state: a progress indicator while a load runs with nothing
// to show yet, a retry once a load failed with nothing to show, else the content (which keeps what it had through
// a reload or a failure); `showsEmpty` is the content with nothing in it.
class LoadView {
    Q_GADGET
    QML_VALUE_TYPE(loadView)
    Q_PROPERTY(bool showsProgress READ showsProgress CONSTANT)
    Q_PROPERTY(bool showsRetry READ showsRetry CONSTANT)
    Q_PROPERTY(bool showsContent READ showsContent CONSTANT)
    Q_PROPERTY(bool showsEmpty READ showsEmpty CONSTANT)

public:
    bool isLoading = false;
    bool isFailed = false;
    bool isEmpty = true;

    bool showsProgress() const { return isLoading && isEmpty; }
    bool showsRetry() const { return !isLoading && isFailed && isEmpty; }
    bool showsContent() const { return !isEmpty || (!isLoading && !isFailed); }
    bool showsEmpty() const { return isEmpty && showsContent(); }
};
