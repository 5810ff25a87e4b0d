// A program that saves settings as fast as it can, until it is killed: the
// store test kills it in the middle of a save and reads what is left.

#include "store/settings_store.h"

#include <QCoreApplication>

#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    velanor::qt_settings_store store;
    const std::string filler(300, 'x');
    for (long round = 0;; ++round)
        for (int k = 0; k < 20; ++k)
            store.save_setting(std::string("key ").append(std::to_string(k)),
                               std::string("v").append(std::to_string(round)).append("-").append(filler));
}
