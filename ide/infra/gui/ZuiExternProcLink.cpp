#include "gui/ZuiExternProcLink.h"

ZuiExecLink &ExecLink() {
  static ZuiExecLink link;
  return link;
}

ZuiProcPathLink &ProcPathLink() {
  static ZuiProcPathLink link;
  return link;
}
