import { useQueryClient } from "@tanstack/react-query";
import { useEffect } from "react";
import { startLiveListener } from "./live-listener";

/**
 * Mounts the live-update listener for the active connection while the calling component lives.
 * `setConnected` should be stable (a state setter); the flag it feeds starts false at each mount.
 */
export function useLiveUpdates(setConnected: (open: boolean) => void): void {
  const client = useQueryClient();
  useEffect(() => startLiveListener({ client, onConnected: setConnected }), [client, setConnected]);
}
