#pragma once
// Carries each command to the operation bound to it. Every menu item, button, accelerator and
// context-menu item of a command is registered here; a command with no operation bound keeps
// them all disabled, so nothing offers what the program cannot do.

#include "ui/Commands.h"

#include <QHash>
#include <QObject>
#include <functional>

class QAction;

namespace zv {

class CommandRouter final : public QObject {
    Q_OBJECT
public:
    explicit CommandRouter(QObject* parent = nullptr) : QObject(parent) {}

    // The action triggers the command; it is enabled while an operation is bound.
    void Register(CommandId id, QAction* action);
    void Bind(CommandId id, std::function<void()> operation);
    bool IsBound(CommandId id) const { return operations_.contains(id); }
    // Runs the bound operation; nothing when none is bound.
    void Run(CommandId id) const;
    QList<QAction*> Actions(CommandId id) const { return actions_.values(id); }

private:
    QMultiHash<int, QAction*> actions_;
    QHash<int, std::function<void()>> operations_;
};

} // namespace zv
