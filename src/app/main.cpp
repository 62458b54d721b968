/*
 * Passes the arguments to app::runApplication and returns its exit code.
 */
#include "app/ApplicationStart.h"

int main(int argc, char** argv)
{
    return app::runApplication(argc, argv);
}
