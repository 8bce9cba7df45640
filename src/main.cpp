// Program entry: hands over to the application's start-up code.
#include <QApplication>

int main(int argc, char *argv[])
{
  QApplication App(argc, argv);
  return 0;
}
