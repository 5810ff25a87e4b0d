#pragma once
// A file that breaks the rule on purpose: the check must find this include.
#include <QString>
