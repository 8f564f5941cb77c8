/*
 * Ties actions to operations by command number, in either order: an action registered before its
 * command is bound starts disabled, and Bind() enables it.
 */
#include "ui/CommandRouter.h"

#include <QAction>

namespace zv {

void CommandRouter::Register(CommandId id, QAction* action) {
    action->setEnabled(IsBound(id));
    connect(action, &QAction::triggered, this, [this, id] { Run(id); });
    actions_.insert(id, action);
}

void CommandRouter::Bind(CommandId id, std::function<void()> operation) {
    operations_.insert(id, std::move(operation));
    const QList<QAction*> all = actions_.values(id);
    for (QAction* action : all)
        action->setEnabled(true);
}

void CommandRouter::Run(CommandId id) const {
    auto found = operations_.constFind(id);
    // An empty function can be bound too; calling it would throw.
    if (found != operations_.constEnd() && *found)
        (*found)();
}

} // namespace zv
