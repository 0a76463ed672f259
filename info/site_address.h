// The makers' website address, a build setting (ZETRIX_SITE_ADDRESS). It is
// shown in two messages of the information page and never opened.
#pragma once

#include <QString>

QString SiteAddress();
