import { Component, useEffect, useMemo, type ReactNode } from "react";
import { Gauge, HourBars } from "../widgets/cards";
import { Sparkline, TimeChart } from "../widgets/chart";
import { buildContext, type PayloadView } from "./context";
import { post } from "./post";

const components = { Sparkline, TimeChart, Gauge, HourBars };

type WidgetFn = (props: { ctx: unknown }) => unknown;

let reported = false;

/** Rendered after the widget: its first mount means the widget rendered without error. */
function RenderedMarker() {
  useEffect(() => {
    if (reported) return;
    reported = true;
    post({ type: "widget-result", error: "" });
  }, []);
  return null;
}

class Boundary extends Component<{ children: ReactNode }, { error: string | null }> {
  state = { error: null as string | null };

  static getDerivedStateFromError(error: unknown) {
    return { error: error instanceof Error ? error.message : String(error) };
  }

  componentDidCatch(error: unknown) {
    post({ type: "widget-result", error: error instanceof Error ? error.message : String(error) });
  }

  render() {
    if (this.state.error !== null) return <div className="error notice">组件运行出错：{this.state.error}</div>;
    return this.props.children;
  }
}

function WidgetCall({ widget, ctx }: { widget: WidgetFn; ctx: unknown }) {
  const Widget = widget as (props: { ctx: unknown }) => ReactNode;
  return <Widget ctx={ctx} />;
}

export function WidgetRoot({ payload, widget, data }: { payload: PayloadView; widget: WidgetFn; data: unknown }) {
  const ctx = useMemo(() => buildContext(payload, data, components), [payload, data]);
  return (
    <Boundary>
      <WidgetCall widget={widget} ctx={ctx} />
      <RenderedMarker />
    </Boundary>
  );
}

export function CompileError({ message }: { message: string }) {
  return <div className="error notice">组件编译失败：{message}</div>;
}
