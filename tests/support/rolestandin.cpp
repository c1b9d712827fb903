/*
 * Registers a row pointing at this object's own copy of the roles, leaving the kind's shared table
 * unchanged.
 */
#include "rolestandin.h"

RoleStandIn::RoleStandIn(const QString &prefix, const std::function<void(KindFunctions &)> &change)
    : row(*kindByPrefix(prefix))
{
    if (row.functions) functions = *row.functions;
    change(functions);
    row.functions = &functions;
    previous = replaceKindRow(&row);
}

RoleStandIn::~RoleStandIn()
{
    if (previous) replaceKindRow(previous);
}
