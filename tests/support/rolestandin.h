#pragma once
// While alive, the registry row of a prefix is a copy of the kind's own row
// whose roles are the kind's own with the changes given (null roles stay
// null): a test gives a kind a role it does not have yet, or another one.

#include "widgets/kinds.h"

#include <functional>

class RoleStandIn {
public:
    RoleStandIn(const QString &prefix, const std::function<void(KindFunctions &)> &change);
    ~RoleStandIn();
    RoleStandIn(const RoleStandIn &) = delete;
    RoleStandIn &operator=(const RoleStandIn &) = delete;

private:
    WidgetKind row;
    KindFunctions functions;
    const WidgetKind *previous = nullptr;
};
