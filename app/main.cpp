#include "app/App.h"

int main(int argc, char** argv) { return bandbrawl::RunApp(argc, argv); }
