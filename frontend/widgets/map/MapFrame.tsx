import { memo } from "react";
import { roleLabel, vendorLabel } from "../../core/format";
import type { Collector, HealthCollector } from "../../core/types/collector";
import type { Server } from "../../core/types/server";
import { HostInfo } from "../host-monitoring";
import { KindIcon } from "./KindIcon";
import type { LayoutFrame } from "./layout-types";

export interface MapFrameProps {
  frame: LayoutFrame;
  server: Server | undefined;
  collector: Collector | HealthCollector | undefined;
  /** Cards below 200 px: the header stacks the host's name over its meters. */
  narrow: boolean;
  /** Opens the server's monitor; absent when read-only or without a usage collector. */
  onOpen?: () => void;
}

/**
 * The outline of a stepped frame, relative to it: the full width down to the cut, below it only
 * right of the cut's x, with corners of radius 12 (the inner corner too).
 */
export function steppedOutline(width: number, height: number, cut: { x: number; y: number }): string {
  const left = cut.x + 1;
  const r = Math.max(0, Math.min(12, width / 2, cut.y / 2, (height - cut.y) / 2, (width - left) / 2, left / 2));
  return [
    `M${r} 0H${width - r}A${r} ${r} 0 0 1 ${width} ${r}V${height - r}A${r} ${r} 0 0 1 ${width - r} ${height}`,
    `H${left + r}A${r} ${r} 0 0 1 ${left} ${height - r}V${cut.y + r}A${r} ${r} 0 0 0 ${left - r} ${cut.y}`,
    `H${r}A${r} ${r} 0 0 1 0 ${cut.y - r}V${r}A${r} ${r} 0 0 1 ${r} 0Z`,
  ].join("");
}

/** A server frame with its host info, or a vendor frame with its vendor and kind. */
export const MapFrame = memo(function MapFrame({ frame, server, collector, narrow, onOpen }: MapFrameProps) {
  const outline = frame.cut ? steppedOutline(frame.width, frame.height, frame.cut) : undefined;
  // A stepped frame takes the pointer only inside its outline: the cards under its step are not its own.
  const style = { left: frame.x, top: frame.y, width: frame.width, height: frame.height, clipPath: outline ? `path("${outline}")` : undefined };
  const className = outline ? "host-frame wall-stepped" : "host-frame";
  const shape = outline ? (
    <svg className="wall-outline" width={frame.width} height={frame.height} aria-hidden>
      <path d={outline} />
    </svg>
  ) : null;
  const head =
    frame.serverId !== undefined ? (
      <HostInfo server={server} collector={collector} />
    ) : (
      <div className="host-name wall-provider">
        <KindIcon kind={frame.kind ?? ""} />
        {vendorLabel(frame.vendor)} · {roleLabel(frame.kind)}
      </div>
    );
  if (!onOpen) {
    return (
      <div className={className} style={style} data-server={frame.serverId} data-narrow={narrow ? "" : undefined}>
        {shape}
        {head}
      </div>
    );
  }
  return (
    <div
      className={className}
      style={style}
      data-server={frame.serverId}
      data-narrow={narrow ? "" : undefined}
      role="button"
      tabIndex={0}
      onClick={onOpen}
      onKeyDown={(event) => {
        if (event.key === "Enter" || event.key === " ") {
          event.preventDefault();
          onOpen();
        }
      }}
    >
      {shape}
      {head}
      {/* The name is what the frame shows, then what pressing it does. */}
      <span className="visually-hidden"> 监控详情</span>
    </div>
  );
});
