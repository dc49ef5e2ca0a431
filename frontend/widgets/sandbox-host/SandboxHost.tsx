import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import runtime from "virtual:sandbox-runtime";
import { frameHeight, requestedHeight } from "./frame-height";
import { acceptMessage } from "./message-gate";
import { ensurePageFramePolicy } from "./page-policy";
import { useSameValue } from "./same-value";
import { buildSourceDocument, frameTitle } from "./source-document";
import { useThemeRecord } from "./use-theme-record";

// This module carries the runtime text; it loads only once a widget with code is shown.
ensurePageFramePolicy();

export interface SandboxHostProps {
  code: string;
  /** The widget's data; in board mode the board data, sent through the frame's port. */
  data?: unknown;
  /** The requested content height. */
  height?: number;
  title?: string;
  unit?: string;
  /** Receives an empty text for success, else the error (at most 300 characters). */
  onResult?: (error: string) => void;
  /** Board mode: a whole board page drawn by the code. */
  page?: boolean;
}

export const NAVIGATED = "组件试图离开自身页面，已停止运行";

// Frames must not be granted any powerful feature, whatever a browser's defaults are.
const ALLOW = "camera 'none'; microphone 'none'; geolocation 'none'; clipboard-read 'none'; clipboard-write 'none'; fullscreen 'none'; display-capture 'none'";

export default function SandboxHost({ code, data, height, title = "", unit = "", onResult, page = false }: SandboxHostProps) {
  const theme = useThemeRecord();
  const sameData = useSameValue(data);
  const requested = requestedHeight(height);
  // In board mode data changes go through the port and leave the document as it is.
  const frameData = page ? undefined : sameData;
  const srcDoc = useMemo(
    () => buildSourceDocument({ code, page, data: page ? {} : (frameData ?? {}), theme, title, unit, height: requested }, runtime),
    [code, page, frameData, theme, title, unit, requested],
  );

  const frame = useRef<HTMLIFrameElement>(null);
  const [measured, setMeasured] = useState<number | undefined>(undefined);
  const [port, setPort] = useState<MessagePort | null>(null);
  // The document a frame was stopped for; a rebuilt document (new code, say) gets a new frame.
  const [stoppedFor, setStoppedFor] = useState<string | null>(null);
  const stopped = stoppedFor === srcDoc;
  const current = useRef(srcDoc);
  const resultRef = useRef(onResult);
  useLayoutEffect(() => {
    resultRef.current = onResult;
  });

  // Every load of the frame must be one the host caused by writing its source document.
  const awaitingLoad = useRef(false);
  useLayoutEffect(() => {
    current.current = srcDoc;
    awaitingLoad.current = true;
    // A rebuilt frame announces a new port; nothing goes to the old one meanwhile.
    setPort((old) => {
      old?.close();
      return null;
    });
  }, [srcDoc]);
  const onLoad = useCallback(() => {
    if (awaitingLoad.current) {
      awaitingLoad.current = false;
      return;
    }
    setStoppedFor(current.current);
    resultRef.current?.(NAVIGATED);
  }, []);

  // Listening from the commit that puts the frame in: a frame can report before passive effects run.
  useLayoutEffect(() => {
    const onMessage = (event: MessageEvent) => {
      const accepted = acceptMessage(event, frame.current?.contentWindow, page);
      if (!accepted) return;
      if (accepted.kind === "result") resultRef.current?.(accepted.error);
      else if (accepted.kind === "height") setMeasured(accepted.height);
      else
        setPort((old) => {
          old?.close();
          return accepted.port;
        });
    };
    window.addEventListener("message", onMessage);
    return () => window.removeEventListener("message", onMessage);
  }, [page]);

  // The kept port is closed when replaced (above), when the frame is stopped or the host goes away.
  useEffect(() => {
    if (!port) return;
    if (stopped) {
      port.close();
      return;
    }
    return () => port.close();
  }, [port, stopped]);
  useEffect(() => {
    if (port && page && !stopped) port.postMessage(sameData ?? {});
  }, [port, page, sameData, stopped]);

  if (stopped) return <div className="notice error">{NAVIGATED}</div>;
  return (
    // A new element per colour scheme: Chromium keeps an opaque backdrop behind a frame whose
    // element switched from light to dark while it reloaded.
    <iframe
      key={theme.scheme}
      ref={frame}
      title={frameTitle(page)}
      sandbox="allow-scripts"
      referrerPolicy="no-referrer"
      allow={ALLOW}
      srcDoc={srcDoc}
      onLoad={onLoad}
      style={{
        display: "block",
        width: "100%",
        height: frameHeight(measured, requested, page),
        border: 0,
        background: "transparent",
        colorScheme: theme.scheme,
      }}
    />
  );
}
