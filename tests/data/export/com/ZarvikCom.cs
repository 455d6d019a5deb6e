// Declarations of the library's COM interface (type library ZARVIKXLib)
// as exported C# calls it: only signatures, so that a test compiles
// exported files without the library. Values are variants (object).
using System;

namespace ZARVIKXLib
{
  public class ZUntypedObjectX {}

  public class ZWindowX
  {
    public object ZarvikID { get { return null; } }
  }

  public class ZSystemX
  {
    public int ErrorBaseZarvik { get { return 0; } }
    public int ErrorBaseCOM { get { return 0; } }
  }

  public class ZephWindowStackX
  {
    public int IsOpen() { return 0; }
    public object GetActive() { return null; }
    public void SetActive(object window) {}
    public void Push(object window) {}
    public object Pop() { return null; }
  }

  public class ZTupleX
  {
    public object TupleAbs(object a) { return a; }
    public object TupleAdd(object a, object b) { return a; }
    public object TupleAnd(object a, object b) { return a; }
    public object TupleConcat(object a, object b) { return a; }
    public object TupleDiv(object a, object b) { return a; }
    public object TupleEqual(object a, object b) { return a; }
    public object TupleGreater(object a, object b) { return a; }
    public object TupleGreaterEqual(object a, object b) { return a; }
    public object TupleLength(object a) { return a; }
    public object TupleLess(object a, object b) { return a; }
    public object TupleLessEqual(object a, object b) { return a; }
    public object TupleMax(object a) { return a; }
    public object TupleMod(object a, object b) { return a; }
    public object TupleMult(object a, object b) { return a; }
    public object TupleNeg(object a) { return a; }
    public object TupleSelect(object a, object index) { return a; }
    public object TupleSelectRange(object a, object first, object last) { return a; }
    public object TupleSqrt(object a) { return a; }
    public object TupleSub(object a, object b) { return a; }
  }

  public class ZOperatorSetX
  {
    public void AreaCenter(ZUntypedObjectX regions, out object area, out object row, out object column)
    { area = row = column = null; }
    public void CloseFile(object file) {}
    public void CloseWindow(object window) {}
    public void Connection(ZUntypedObjectX region, out ZUntypedObjectX connected) { connected = null; }
    public void CopyObj(ZUntypedObjectX objects, out ZUntypedObjectX copied, object index, object number)
    { copied = null; }
    public void CountObj(ZUntypedObjectX objects, out object number) { number = null; }
    public void DispObj(ZUntypedObjectX objects, object window) {}
    public void FwriteString(object file, object text) {}
    public void GenEmptyObj(out ZUntypedObjectX empty) { empty = null; }
    public void GenRectangle1(out ZUntypedObjectX rectangle, object row1, object column1, object row2,
                              object column2)
    { rectangle = null; }
    public void OpenFile(object name, object mode, out object file) { file = null; }
    public void OpenWindow(object row, object column, object width, object height, object father,
                           object mode, object machine, out object window)
    { window = null; }
    public void ReadImage(out ZUntypedObjectX image, object name) { image = null; }
    public void SetCheck(object check) {}
    public void SetSystem(object name, object value) {}
    public void SetColor(object window, object color) {}
    public void SetWindowAttr(object name, object value) {}
    public void SmallestRectangle1(ZUntypedObjectX regions, out object row1, out object column1, out object row2,
                                   out object column2)
    { row1 = column1 = row2 = column2 = null; }
    public void Threshold(ZUntypedObjectX image, out ZUntypedObjectX region, object min, object max)
    { region = null; }
    public void WriteTuple(object tuple, object name) {}
  }
}
