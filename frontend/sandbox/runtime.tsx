// The widget runtime: the script inside every widget frame. It reads the payload, compiles the
// display code, renders it with ctx and reports the outcome and the content height to the page.

import * as React from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { compileWidget } from "./compile";
import type { Payload } from "./protocol";
import { refuseFrameElements } from "./frame-elements";
import { refuseNestedFrames, removePeerConnections } from "./guards";
import { post, watchHeight } from "./post";
import { themeProperties } from "./theme-record";
import { CompileError, WidgetRoot } from "./WidgetRoot";

function readPayload(): Payload {
  const parsed: unknown = JSON.parse(document.getElementById("payload")?.textContent || "{}");
  const p = (parsed && typeof parsed === "object" ? parsed : {}) as Partial<Payload>;
  return {
    code: typeof p.code === "string" ? p.code : "",
    page: p.page === true,
    data: p.page === true ? {} : p.data,
    theme: p.theme as Payload["theme"],
    title: typeof p.title === "string" ? p.title : "",
    unit: typeof p.unit === "string" ? p.unit : "",
    height: typeof p.height === "number" && Number.isFinite(p.height) ? p.height : undefined,
  };
}

const payload = readPayload();
const html = document.documentElement;
for (const [name, value] of themeProperties(payload.theme)) html.style.setProperty(name, value);
if (payload.theme && typeof payload.theme.text === "string") document.body.style.color = payload.theme.text;

addEventListener("error", (event) => post({ type: "widget-result", error: String(event.message || "脚本错误") }));
removePeerConnections(window);
refuseNestedFrames(document);
refuseFrameElements();

const container = document.getElementById("root")!;
const root = createRoot(container);
const compiled = compileWidget(payload.code, React);
// Observed before anything renders (its reports come after layout).
watchHeight(container);

if ("error" in compiled) {
  root.render(<CompileError message={compiled.error} />);
  post({ type: "widget-result", error: compiled.error });
} else if (payload.page) {
  // Board mode: the board's data arrives through a port and replaces the last; nothing is drawn before.
  const channel = new MessageChannel();
  channel.port1.onmessage = (event) => root.render(<WidgetRoot payload={payload} widget={compiled.widget} data={event.data} />);
  post({ type: "board-ready" }, [channel.port2]);
} else {
  // Rendered, committed and reported within this script rather than in a task of the scheduler's
  // own: with many frames in one busy process, the frame does its whole start in one go.
  flushSync(() => root.render(<WidgetRoot payload={payload} widget={compiled.widget} data={payload.data} />));
}
