#pragma once

#include <QJSValue>
#include <QObject>

#include <functional>

namespace tarvo {

/// The one door through which a script calls into the program.
class Bridge : public QObject {
    Q_OBJECT

public:
    std::function<QJSValue(int request, int handle, const QJSValue& first, const QJSValue& second)> serve;

    Q_INVOKABLE QJSValue ask(int request, int handle, const QJSValue& first, const QJSValue& second)
    {
        return serve(request, handle, first, second);
    }
};

} // namespace tarvo
