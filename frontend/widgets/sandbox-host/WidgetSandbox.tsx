import { lazy, Suspense, useRef } from "react";
import { Skeleton } from "../../core/ui";
import { INITIAL_HEIGHT, requestedHeight } from "./frame-height";
import type { SandboxHostProps } from "./SandboxHost";
import { useInView } from "./use-in-view";

/** The host itself, loaded on first use; place it under a Suspense of your own. */
export const SandboxHost = lazy(() => import("./SandboxHost"));

export function WidgetSkeleton({ height }: { height?: number }) {
  return (
    <Skeleton label="正在加载组件">
      <div className="sk-block" style={{ height: requestedHeight(height) ?? INITIAL_HEIGHT }} />
    </Skeleton>
  );
}

/**
 * Runs display code in an isolated frame. The host module (with the runtime text) loads with
 * the first widget that is shown, and each frame mounts once it comes into view.
 */
export function WidgetSandbox(props: SandboxHostProps) {
  const box = useRef<HTMLDivElement>(null);
  const inView = useInView(box);
  return (
    <div ref={box} className="widget-sandbox">
      {inView ? (
        <Suspense fallback={<WidgetSkeleton height={props.height} />}>
          <SandboxHost {...props} />
        </Suspense>
      ) : (
        <WidgetSkeleton height={props.height} />
      )}
    </div>
  );
}
