/*
 * One process-wide TUser, made at first call, lives until exit.
 */
#include "User.h"

TUser &CurrentUser()
{
    static TUser user;
    return user;
}
