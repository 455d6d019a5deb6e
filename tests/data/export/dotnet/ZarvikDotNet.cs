// Declarations of the library's .NET interface as exported C# calls it:
// only signatures, so that a test compiles exported files without the
// library. Bodies do nothing useful.
using System;

namespace ZarvikDotNet
{
  public class ZarvikAPI
  {
    public static bool isWindows = false;
  }

  public class ZSystem
  {
  }

  public class ZObject : IDisposable
  {
    public ZObject() {}
    public ZObject(ZObject other) {}
    public void Dispose() {}
  }

  public class ZTupleVector : IDisposable
  {
    public ZTupleVector(int dimension) {}
    public ZTupleVector(ZTuple leaf) {}
    public ZTupleVector(ZTupleVector other) {}
    /// Cuts a tuple into subtuples of the given length.
    public ZTupleVector(ZTuple tuple, ZTuple length) {}
    public ZTuple ConvertVectorToTuple() { return null; }
    public ZTupleVector this[ZTuple index] { get { return this; } set {} }
    public ZTuple T { get { return null; } set {} }
    public int Length { get { return 0; } }
    public ZTupleVector Insert(ZTuple index, ZTupleVector value) { return this; }
    public ZTupleVector Remove(ZTuple index) { return this; }
    public ZTupleVector Concat(ZTupleVector other) { return this; }
    public void Clear() {}
    public void Dispose() {}
  }

  public class ZObjectVector : IDisposable
  {
    public ZObjectVector(int dimension) {}
    public ZObjectVector(ZObject leaf) {}
    public ZObjectVector(ZObjectVector other) {}
    public ZObjectVector this[ZTuple index] { get { return this; } set {} }
    public ZObject O { get { return null; } set {} }
    public int Length { get { return 0; } }
    public ZObjectVector Insert(ZTuple index, ZObjectVector value) { return this; }
    public ZObjectVector Remove(ZTuple index) { return this; }
    public ZObjectVector Concat(ZObjectVector other) { return this; }
    public void Clear() {}
    public void Dispose() {}
  }

  public class ZTuple : IDisposable
  {
    public ZTuple() {}
    public ZTuple(int value) {}
    public ZTuple(long value) {}
    public ZTuple(double value) {}
    public ZTuple(string value) {}
    public ZTuple(ZTuple value) {}
    public ZTuple(params int[] values) {}
    public ZTuple(params double[] values) {}
    public ZTuple(params string[] values) {}
    public static implicit operator ZTuple(int value) { return new ZTuple(value); }
    public static implicit operator ZTuple(long value) { return new ZTuple(value); }
    public static implicit operator ZTuple(double value) { return new ZTuple(value); }
    public static implicit operator ZTuple(string value) { return new ZTuple(value); }
    public static ZTuple operator -(ZTuple a, ZTuple b) { return a; }
    public int I { get { return 0; } }
    public ZTuple this[ZTuple index] { get { return this; } set {} }
    public static explicit operator int(ZTuple t) { return 0; }
    public static explicit operator double(ZTuple t) { return 0; }
    public void Dispose() {}
    public bool Continue(ZTuple end, ZTuple step) { return false; }
    public ZTuple TupleAbs() { return this; }
    public ZTuple TupleAdd(ZTuple b) { return this; }
    public ZTuple TupleAnd(ZTuple b) { return this; }
    public ZTuple TupleConcat(ZTuple b) { return this; }
    public ZTuple TupleConcat(params ZTuple[] b) { return this; }
    public ZTuple TupleDiv(ZTuple b) { return this; }
    public ZTuple TupleEqual(ZTuple b) { return this; }
    public ZTuple TupleGreater(ZTuple b) { return this; }
    public ZTuple TupleGreaterEqual(ZTuple b) { return this; }
    public ZTuple TupleLength() { return this; }
    public ZTuple TupleLess(ZTuple b) { return this; }
    public ZTuple TupleMax() { return this; }
    public ZTuple TupleMod(ZTuple b) { return this; }
    public ZTuple TupleMult(ZTuple b) { return this; }
    public ZTuple TupleNeg() { return this; }
    public ZTuple TupleSelect(ZTuple b) { return this; }
    public ZTuple TupleSqrt() { return this; }
    public ZTuple TupleSub(ZTuple b) { return this; }
  }

  public class ZarvikException : Exception
  {
    public ZarvikException() {}
    public ZarvikException(ZTuple value) {}
    public int GetErrorCode() { return 0; }
    public void ToZTuple(out ZTuple value) { value = new ZTuple(); }
    public static void GetExceptionData(ZTuple exception, ZTuple name, out ZTuple value) { value = null; }
  }

  public class ZOperatorSet
  {
    public static void AreaCenter(ZObject regions, out ZTuple area, out ZTuple row, out ZTuple column)
    { area = row = column = null; }
    public static void CloseFile(ZTuple file) {}
    public static void Connection(ZObject region, out ZObject connected) { connected = null; }
    public static void CopyObj(ZObject objects, out ZObject copied, ZTuple index, ZTuple number) { copied = null; }
    public static void CreateDict(out ZTuple dict) { dict = null; }
    public static void GetDictTuple(ZTuple dict, ZTuple key, out ZTuple value) { value = null; }
    public static void SetDictTuple(ZTuple dict, ZTuple key, ZTuple value) {}
    public static void SetCheck(ZTuple check) {}
    public static void CountObj(ZObject objects, out ZTuple number) { number = null; }
    public static void CountSeconds(out ZTuple seconds) { seconds = null; }
    public static void DilationRectangle1(ZObject region, out ZObject dilated, ZTuple width, ZTuple height)
    { dilated = null; }
    public static void FwriteString(ZTuple file, ZTuple text) {}
    public static void GenEmptyObj(out ZObject empty) { empty = null; }
    public static void GenRectangle1(out ZObject rectangle, ZTuple row1, ZTuple column1, ZTuple row2,
                                     ZTuple column2)
    { rectangle = null; }
    public static void OpenFile(ZTuple name, ZTuple mode, out ZTuple file) { file = null; }
    public static void ReadImage(out ZObject image, ZTuple name) { image = null; }
    public static void SetSystem(ZTuple name, ZTuple value) {}
    public static void SmallestRectangle1(ZObject regions, out ZTuple row1, out ZTuple column1,
                                          out ZTuple row2, out ZTuple column2)
    { row1 = column1 = row2 = column2 = null; }
    public static void Threshold(ZObject image, out ZObject region, ZTuple min, ZTuple max) { region = null; }
    public static void WriteTuple(ZTuple tuple, ZTuple name) {}
    public static void CloseWindow(ZTuple window) {}
    public static void DispObj(ZObject objects, ZTuple window) {}
    public static void OpenWindow(ZTuple row, ZTuple column, ZTuple width, ZTuple height, ZTuple father,
                                  ZTuple mode, ZTuple machine, out ZTuple window)
    { window = null; }
    public static void SetColor(ZTuple window, ZTuple color) {}
    public static void SetWindowAttr(ZTuple name, ZTuple value) {}
  }
}

// The windows an exported program opened.
public class ZephWindowStack
{
  public static bool IsOpen() { return false; }
  public static void Push(ZarvikDotNet.ZTuple window) {}
  public static ZarvikDotNet.ZTuple Pop() { return null; }
  public static ZarvikDotNet.ZTuple GetActive() { return null; }
  public static void SetActive(ZarvikDotNet.ZTuple window) {}
}

// Helpers of the export template.
public class ZephDisposeHelper : IDisposable
{
  public T Add<T>(T value) where T : IDisposable { return value; }
  public T Take<T>(T value) where T : IDisposable { return value; }
  public void Dispose() {}
}

public class ZephThreadContext : IDisposable
{
  public void Dispose() {}
}

public class ZephThread
{
  public delegate void ProcCallback(ZephThread thread);
  public ZephThread(ZephThreadContext context, ProcCallback callback, int inputs, int outputs) {}
  public static void ParJoin(ZarvikDotNet.ZTuple threads) {}
  public ZarvikDotNet.ZObject GetInputIconicParamObject(int index) { return null; }
  public ZarvikDotNet.ZTuple GetInputCtrlParamTuple(int index) { return null; }
  public void StoreOutputIconicParamObject(int index, ZarvikDotNet.ZObject value) {}
  public void StoreOutputCtrlParamTuple(int index, ZarvikDotNet.ZTuple value) {}
  public void SetInputIconicParamObject(int index, ZarvikDotNet.ZObject value) {}
  public void SetInputCtrlParamTuple(int index, ZarvikDotNet.ZTuple value) {}
  public void BindOutputIconicParamObject(int index, bool global, ZarvikDotNet.ZObject value) {}
  public void BindOutputCtrlParamTuple(int index, bool global, ZarvikDotNet.ZTuple value) {}
  public ZarvikDotNet.ZObjectVector GetInputIconicParamVector(int index) { return null; }
  public ZarvikDotNet.ZTupleVector GetInputCtrlParamVector(int index) { return null; }
  public void StoreOutputIconicParamVector(int index, ZarvikDotNet.ZObjectVector value) {}
  public void StoreOutputCtrlParamVector(int index, ZarvikDotNet.ZTupleVector value) {}
  public void SetInputIconicParamVector(int index, ZarvikDotNet.ZObjectVector value) {}
  public void SetInputCtrlParamVector(int index, ZarvikDotNet.ZTupleVector value) {}
  public void BindOutputIconicParamVector(int index, bool global, ZarvikDotNet.ZObjectVector value) {}
  public void BindOutputIconicParamVector(int index, bool global, ZarvikDotNet.ZObjectVector value,
                                          ZarvikDotNet.ZTuple at) {}
  public void BindOutputCtrlParamVector(int index, bool global, ZarvikDotNet.ZTupleVector value) {}
  public void BindOutputCtrlParamVector(int index, bool global, ZarvikDotNet.ZTupleVector value,
                                        ZarvikDotNet.ZTuple at) {}
  public void ParStart(out ZarvikDotNet.ZTuple threadId) { threadId = null; }
  public void Start() {}
  public bool IsDirectCall() { return false; }
  public void Exit() {}
  public void Dispose() {}
}
