import { lazy, Suspense, useRef, useState } from "react";
import { Skeleton } from "../../core/ui";
import { INITIAL_HEIGHT, requestedHeight } from "./frame-height";
import { widgetsPausedAtLoad } from "./paused";
import type { SandboxHostProps } from "./SandboxHost";
import { useInView } from "./use-in-view";
import "./widget-sandbox.css";

/** The host itself, loaded on first use; place it under a Suspense of your own. */
export const SandboxHost = lazy(() => import("./SandboxHost"));

export const PAUSED_TEXT = "自定义组件已暂停";

export function WidgetSkeleton({ height }: { height?: number }) {
  return (
    <Skeleton label="正在加载组件">
      <div className="sk-block" style={{ height: requestedHeight(height) ?? INITIAL_HEIGHT }} />
    </Skeleton>
  );
}

/**
 * Runs display code in an isolated frame. The host module (with the runtime text) loads with
 * the first widget that is shown, and each frame mounts once it comes into view. In a load the
 * desktop host started with code widgets paused, each waits for its own "运行".
 */
export function WidgetSandbox(props: SandboxHostProps) {
  const box = useRef<HTMLDivElement>(null);
  const inView = useInView(box);
  const [running, setRunning] = useState(() => !widgetsPausedAtLoad());
  let body;
  if (!running) {
    body = (
      <div className="widget-paused">
        <span className="muted">{PAUSED_TEXT}</span>
        <button type="button" className="button small" onClick={() => setRunning(true)}>
          运行
        </button>
      </div>
    );
  } else if (inView) {
    body = (
      <Suspense fallback={<WidgetSkeleton height={props.height} />}>
        <SandboxHost {...props} />
      </Suspense>
    );
  } else {
    body = <WidgetSkeleton height={props.height} />;
  }
  return (
    <div ref={box} className="widget-sandbox">
      {body}
    </div>
  );
}
