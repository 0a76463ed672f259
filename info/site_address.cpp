/*
 * Hands out the build's address macro as a QString, made from a literal.
 */
#include "site_address.h"

#ifndef ZETRIX_SITE_ADDRESS
#error "ZETRIX_SITE_ADDRESS must be set by the build"
#endif

QString SiteAddress() { return QStringLiteral(ZETRIX_SITE_ADDRESS); }
