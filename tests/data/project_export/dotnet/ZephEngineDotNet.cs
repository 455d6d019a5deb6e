// Declarations of the embeddable engine's .NET interface as exported
// projects call it, beside the library's value types of
// tests/data/export/dotnet: only signatures, so that a test compiles a
// generated class without the engine.
using System;

namespace ZarvikDotNet
{
  public class ZephEngine
  {
    public void AddProcedurePath(string path) {}
  }

  public class ZephProgram
  {
    public ZephProgram(string file) {}
  }

  public class ZephProcedure
  {
    public ZephProcedure(string name) {}
    public ZephProcedure(ZephProgram program, string name) {}
    public ZephProcedureCall CreateCall() { return new ZephProcedureCall(); }
  }

  public class ZephProcedureCall : IDisposable
  {
    public void Dispose() {}
    public void Execute() {}
    public void SetInputCtrlParamTuple(string name, ZTuple value) {}
    public void SetInputIconicParamObject(string name, ZObject value) {}
    public void SetInputCtrlParamVector(string name, ZTupleVector value) {}
    public void SetInputIconicParamVector(string name, ZObjectVector value) {}
    public ZTuple GetOutputCtrlParamTuple(string name) { return null; }
    public ZObject GetOutputIconicParamObject(string name) { return null; }
    public ZTupleVector GetOutputCtrlParamVector(string name) { return null; }
    public ZObjectVector GetOutputIconicParamVector(string name) { return null; }
  }
}
