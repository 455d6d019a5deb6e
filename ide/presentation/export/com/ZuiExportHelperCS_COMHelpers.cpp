// The routines a C# file for the COM interface carries when its code needs
// them: the stop dialog of the template project, the exception class and
// the conversions between exceptions and tuples, and ExtendVar, which
// makes a variant an object array long enough for an element write.

#include "presentation/export/com/ZuiExportHelperCS_COM.h"

void ZuiExportHelperCS_COM::WriteHelperRoutines() {
  if (stopUsed && useTemplate && !wroteStop) {
    wroteStop = true;
    Write("  public void ZephrelStop()\n  {\n"
          "    MessageBox.Show(\"Press button to continue\", \"Program stop\");\n  }\n\n");
  }
  if (exceptionsUsed && !wroteExceptions) {
    wroteExceptions = true;
    WriteExceptionRoutines();
  }
  if (elementHelpersNeeded && !wroteElementHelpers) {
    wroteElementHelpers = true;
    WriteExtendVar();
  }
}

void ZuiExportHelperCS_COM::WriteExceptionRoutines() {
  // Error numbers from 30000 on are the program's own exceptions.
  Write("  const int ErrCodeUserException = 30000;\n\n");
  Write("  public class ZException : COMException\n  {\n"
        "    public object user_data;\n\n"
        "    public static int ZErrCode(int err)\n    {\n"
        "      ZSystemX sys = new ZSystemX();\n"
        "      return err + sys.ErrorBaseZarvik;\n    }\n\n"
        "    static object[] Elements(object tuple)\n    {\n"
        "      Array values = tuple as Array;\n"
        "      if (values == null)\n"
        "        return new object[] { tuple };\n"
        "      object[] elements = new object[values.Length];\n"
        "      Array.Copy(values, elements, values.Length);\n"
        "      return elements;\n    }\n\n"
        "    static string MessageOf(object tuple)\n    {\n"
        "      object[] elements = Elements(tuple);\n"
        "      return elements.Length > 1 ? Convert.ToString(elements[1]) : \"\";\n    }\n\n"
        "    public ZException(object tuple)\n"
        "      : base(MessageOf(tuple), ZErrCode(Convert.ToInt32(Elements(tuple)[0])))\n    {\n"
        "      object[] elements = Elements(tuple);\n"
        "      int first = Convert.ToInt32(elements[0]) >= ErrCodeUserException ? 1 : 2;\n"
        "      if (elements.Length > first)\n      {\n"
        "        ZTupleX Tuple = new ZTupleX();\n"
        "        user_data = Tuple.TupleSelectRange(tuple, first, elements.Length - 1);\n"
        "      }\n    }\n  }\n\n");
  Write("  public void ExceptionToTuple(COMException exception, int err,\n"
        "                               out object tuple)\n  {\n"
        "    object data = null;\n"
        "    ZException own = exception as ZException;\n"
        "    if (own != null)\n"
        "      data = own.user_data;\n"
        "    tuple = null;\n"
        "    if (err >= ErrCodeUserException)\n    {\n"
        "      ExtendVar(ref tuple, 0);\n"
        "      ((Array)tuple).SetValue(err, 0);\n    }\n"
        "    else\n    {\n"
        "      ExtendVar(ref tuple, 1);\n"
        "      ((Array)tuple).SetValue(err, 0);\n"
        "      ((Array)tuple).SetValue(exception.Message, 1);\n"
        "      if (exception.GetType().FullName == \"System.Runtime.InteropServices.COMException\")\n"
        "        data = null;\n    }\n"
        "    if (data == null)\n"
        "      return;\n"
        "    Array values = data as Array;\n"
        "    if (values == null)\n"
        "      values = new object[] { data };\n"
        "    int start = ((Array)tuple).Length;\n"
        "    ExtendVar(ref tuple, start + values.Length - 1);\n"
        "    for (int i = 0; i < values.Length; i++)\n"
        "      ((Array)tuple).SetValue(values.GetValue(i), start + i);\n  }\n\n");
  Write("  public void GetExceptionData(object exception, object name, out object value)\n  {\n"
        "    ZSystemX sys = new ZSystemX();\n"
        "    ZTupleX Tuple = new ZTupleX();\n"
        "    Array tuple = exception as Array;\n"
        "    int err = Convert.ToInt32(tuple != null ? tuple.GetValue(0) : exception);\n"
        "    bool user = err >= ErrCodeUserException;\n"
        "    Array names = name as Array;\n"
        "    if (names == null)\n"
        "      names = new object[] { name };\n"
        "    value = null;\n"
        "    for (int i = 0; i < names.Length; i++)\n    {\n"
        "      string slotName = names.GetValue(i) as string;\n"
        "      if (slotName == null)\n"
        "        throw new ZException(Tuple.TupleConcat(-sys.ErrorBaseZarvik,\n"
        "          \"GetExceptionData(): wrong type \" + \"of input parameter 'name'.\"));\n"
        "      int slot;\n"
        "      if (slotName == \"error_code\")\n"
        "        slot = 0;\n"
        "      else if (slotName == \"error_message\" || slotName == \"error_msg\")\n"
        "        slot = 1;\n"
        "      else if (slotName == \"add_error_code\" || slotName == \"add_error_message\" ||\n"
        "               slotName == \"add_error_msg\" || slotName == \"program_line\" ||\n"
        "               slotName == \"proc_line\" || slotName == \"operator\" ||\n"
        "               slotName == \"call_stack_depth\" || slotName == \"procedure\")\n"
        "        slot = -1;\n"
        "      else if (slotName == \"user_data\")\n      {\n"
        "        if (names.Length > 1)\n"
        "          throw new ZException(Tuple.TupleConcat(-sys.ErrorBaseZarvik,\n"
        "            \"GetExceptionData(): slot 'user_data' on\" + \"parameter 'Name' cannot be requested \" +\n"
        "            \"together with other slots.\"));\n"
        "        int first = user ? 1 : 2;\n"
        "        if (tuple != null && tuple.Length > first)\n"
        "          value = Tuple.TupleSelectRange(tuple, first, tuple.Length - 1);\n"
        "        return;\n      }\n"
        "      else\n"
        "        throw new ZException(Tuple.TupleConcat(-sys.ErrorBaseZarvik,\n"
        "          \"wrong value of input parameter 'name'.\"));\n"
        "      ExtendVar(ref value, i);\n"
        "      object element;\n"
        "      if (slot == -1)\n"
        "        element = \"\";\n"
        "      else if (user && slot != 0)\n"
        "        element = \"User defined exception\";\n"
        "      else if (tuple == null)\n"
        "        element = exception;\n"
        "      else\n"
        "        element = tuple.GetValue(slot);\n"
        "      ((Array)value).SetValue(element, i);\n    }\n  }\n\n");
}

void ZuiExportHelperCS_COM::WriteExtendVar() {
  Write("  public void %s(ref object values, int index)\n  {\n", "ExtendVar");
  Write("    Array array = values as Array;\n"
        "    if (values == null || array == null)\n    {\n"
        "      object[] made = new object[index + 1];\n"
        "      if (values != null)\n"
        "        made[0] = values;\n"
        "      values = made;\n"
        "      return;\n    }\n"
        "    if (array.Length < index + 1 || array.GetType().FullName != \"System.Object[]\")\n    {\n"
        "      object[] made = new object[Math.Max(array.Length, index + 1)];\n"
        "      Array.Copy(array, made, array.Length);\n"
        "      values = made;\n    }\n  }\n\n");
}
