import { memo, Suspense } from "react";
import type { Loose } from "../../core/types/loose";
import { CardBody, type CardWidget } from "../cards";
import { SandboxHost, WidgetSkeleton } from "../sandbox-host";
import type { PreviewSnapshot } from "./editor-model";
import { num, rec, str } from "./read";
import { SandboxBoundary } from "./SandboxBoundary";

export type RunSlot = "desktop" | "phone" | "home";

export interface PreviewPaneProps {
  preview: PreviewSnapshot;
  /** Counts previews, so each one starts its frames afresh. */
  serial: number;
  current: boolean;
  /** The widget being edited (for the built-in body), or nothing for a new chart. */
  widget: { id?: unknown; type?: unknown; config?: unknown } | undefined;
  projectId: string;
  onResult: (slot: RunSlot, error: string) => void;
}

/** The phone board is two cells wide. */
const PHONE_WIDTH = 360;

function Preview({ preview, serial, current, widget, projectId, onResult }: PreviewPaneProps) {
  const view = preview.view;
  const columns = num(view.columns);
  const mobile = num(view.mobileColumns);
  const desktopWidth = columns ? `${(Math.min(12, Math.max(1, Math.round(columns))) / 12) * 100}%` : "100%";
  const phoneWidth = mobile === 1 ? PHONE_WIDTH / 2 : PHONE_WIDTH;

  const body = (slot: "desktop" | "phone") =>
    preview.code ? (
      <SandboxHost
        code={preview.code}
        data={preview.data}
        title={preview.title}
        unit={preview.unit}
        height={preview.height}
        onResult={(e) => onResult(slot, e)}
      />
    ) : (
      <CardBody widget={temporaryWidget(widget, projectId, preview)} />
    );

  return (
    <section className="editor-preview" aria-label="预览">
      <p className={current ? "editor-preview-label" : "editor-preview-label stale"} role="status">
        {current ? "数据预览" : "已修改，请重新预览"}
      </p>
      {/* Every frame starts at once, wherever the dialog is scrolled (a result is awaited), under
          one boundary: they wait for the sandbox module together and fail together if it cannot load. */}
      <SandboxBoundary onFail={(e) => onResult("desktop", e)}>
        <Suspense fallback={<WidgetSkeleton height={preview.height} />}>
          <div className="editor-preview-widths" key={serial}>
            <figure className="editor-preview-frame" style={{ width: desktopWidth }}>
              <figcaption className="muted">桌面</figcaption>
              <div className="panel widget editor-preview-card">
                <h4 className="widget-title">{preview.title}</h4>
                {body("desktop")}
              </div>
            </figure>
            <figure className="editor-preview-frame" style={{ width: phoneWidth }}>
              <figcaption className="muted">手机</figcaption>
              <div className="panel widget editor-preview-card">
                <h4 className="widget-title">{preview.title}</h4>
                {body("phone")}
              </div>
            </figure>
            {preview.miniCode && current ? (
              <figure className="editor-preview-frame editor-preview-home">
                <figcaption className="muted">首页小卡片</figcaption>
                <div className="panel editor-preview-card">
                  <SandboxHost
                    code={preview.miniCode}
                    data={preview.data}
                    title={preview.title}
                    unit={preview.unit}
                    height={72}
                    onResult={(e) => onResult("home", e)}
                  />
                </div>
              </figure>
            ) : null}
          </div>
        </Suspense>
      </SandboxBoundary>
    </section>
  );
}

/** The widget as the built-in body draws it with the preview's data, unit and view. */
function temporaryWidget(widget: PreviewPaneProps["widget"], projectId: string, preview: PreviewSnapshot): CardWidget {
  const config: Loose = { ...rec(widget?.config), unit: preview.unit, view: preview.view };
  return {
    id: str(widget?.id) || "preview",
    type: (str(widget?.type) || "chart") as CardWidget["type"],
    title: preview.title,
    config,
    projectId,
    data: preview.data,
    size: "xl",
    pinned: false,
    order: 0,
  };
}

/** Redrawn only by a new preview or when it turns stale, never by typing. */
export const PreviewPane = memo(Preview);
