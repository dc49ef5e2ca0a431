import { expect, it, vi } from "vitest";

// The runtime runs once per document, as in a frame: its guards change prototypes for good.
it("compiles, renders and reports the first result within its own script, before any task runs", async () => {
  document.body.innerHTML = '<div id="root"></div><script type="application/json" id="payload"></script>';
  const code = "function Widget({ ctx }: { ctx: any }) { return <b className='v'>{ctx.fmt(ctx.widget.value)} {ctx.title}</b>; }";
  document.getElementById("payload")!.textContent = JSON.stringify({ code, page: false, data: { value: 12345 }, title: "访问", unit: "", theme: {} });
  vi.stubGlobal(
    "ResizeObserver",
    class {
      observe() {}
    },
  );
  const posted = vi.spyOn(window.parent, "postMessage").mockImplementation(() => undefined);

  await import("./runtime");
  // Only microtasks have run since the script: a render left to the scheduler would not be here yet.
  expect(document.querySelector("#root b.v")?.textContent).toBe("12,345 访问");
  expect(posted.mock.calls).toEqual([[{ type: "widget-result", error: "" }, "*", []]]);
  // Loading the runtime's modules (the library, the transformer) for the first time is slow on a busy machine.
}, 30_000);
