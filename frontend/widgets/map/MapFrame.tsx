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

/** A server frame with its host info, or a vendor frame with its vendor and kind. */
export const MapFrame = memo(function MapFrame({ frame, server, collector, narrow, onOpen }: MapFrameProps) {
  const style = { left: frame.x, top: frame.y, width: frame.width, height: frame.height };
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
      <div className="host-frame" style={style} data-server={frame.serverId} data-narrow={narrow ? "" : undefined}>
        {head}
      </div>
    );
  }
  return (
    <div
      className="host-frame"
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
      {head}
      {/* The name is what the frame shows, then what pressing it does. */}
      <span className="visually-hidden"> 监控详情</span>
    </div>
  );
});
